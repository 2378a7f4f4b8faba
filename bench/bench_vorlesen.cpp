// SPDX-License-Identifier: GPL-2.0-or-later
// Figures for the reading voice: from a key press on the real window to the
// first sound of the word it says, against the click cue's own time from a
// key press that turns a card. Printed, never asserted. Run it through
// tests/with-audio.sh; the null sink's recording is timed by when its pieces
// arrive, so both figures hold the recording path's own latency alike.
#include "tests/fenster.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

constexpr int rate = 48000;
constexpr float silence = 0.004f;
constexpr int rounds = 16;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The null sink's monitor, timed by the clock of the key presses.
class Aufnahme
{
public:
    explicit Aufnahme(const QElapsedTimer& uhr) : m_uhr(uhr)
    {
        QObject::connect(&m_parec, &QProcess::readyReadStandardOutput, [this] {
            const double jetzt = double(m_uhr.nsecsElapsed()) / 1e6;
            const QByteArray raw = m_parec.readAllStandardOutput();
            const auto* data = reinterpret_cast<const qint16*>(raw.constData());
            for (qsizetype i = 0; i < raw.size() / 2; ++i) {
                m_proben.push_back(float(data[i]) / 32768.0f);
            }
            m_stuecke.push_back({jetzt, m_proben.size()});
        });
        m_parec.start(QStringLiteral("parec"),
                      {QStringLiteral("-d"), QStringLiteral("null.monitor"),
                       QStringLiteral("--latency-msec=1"), QStringLiteral("--format=s16le"),
                       QStringLiteral("--rate=%1").arg(rate), QStringLiteral("--channels=1"),
                       QStringLiteral("--raw")});
    }
    ~Aufnahme()
    {
        m_parec.terminate();
        m_parec.waitForFinished(3000);
    }

    bool laeuft()
    {
        QTest::qWait(500);
        return !m_proben.empty();
    }

    // From the moment `ab` (ms of the clock) to the first sound after it; -1 for none.
    double bisZumTon(double ab, int fensterMs) const
    {
        // Recording time 0 in the clock's milliseconds: the earliest arrival of
        // a piece, less the length recorded up to it, taken near the moment
        // only, as a server that drops a piece of a long recording shifts it.
        double beginnMs = std::numeric_limits<double>::max();
        for (const Stueck& s : m_stuecke) {
            if (s.ankunftMs >= ab && s.ankunftMs <= ab + 2000) {
                beginnMs = std::min(beginnMs, s.ankunftMs - double(s.proben) * 1000.0 / rate);
            }
        }
        if (beginnMs == std::numeric_limits<double>::max()) {
            return -1;
        }
        const auto von = size_t(std::max(0.0, (ab - beginnMs) * rate / 1000));
        const size_t bis = std::min(m_proben.size(), von + size_t(rate) * fensterMs / 1000);
        for (size_t i = von; i < bis; ++i) {
            if (std::abs(m_proben[i]) > silence) {
                return beginnMs + double(i) * 1000 / rate - ab;
            }
        }
        return -1;
    }

private:
    const QElapsedTimer& m_uhr;
    QProcess m_parec;
    struct Stueck
    {
        double ankunftMs;
        size_t proben; // recorded until then
    };
    std::vector<float> m_proben;
    std::vector<Stueck> m_stuecke;
};

std::unique_ptr<Tmemory1> fenster(Testumgebung& umgebung, bool vorlesen)
{
    auto f = aktivesFenster(umgebung, vorlesen);
    if (!f) {
        std::fprintf(stderr, "the window did not become active; keys would go nowhere\n");
        return nullptr;
    }
    QTest::qWait(2500); // the opening cue is over
    return f;
}

void taste(Tmemory1& f, Qt::Key key)
{
    QTest::keyClick(f.windowHandle(), key);
}

void zeile(const char* was, const std::vector<double>& ms)
{
    if (ms.empty()) {
        std::printf("%-44s nothing heard\n", was);
        return;
    }
    std::printf("%-44s median %6.1f  min %6.1f  max %6.1f  first %6.1f  (%zu of %d)\n", was,
                median(ms), *std::min_element(ms.begin(), ms.end()),
                *std::max_element(ms.begin(), ms.end()), ms.front(), ms.size(), rounds);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QElapsedTimer uhr;
    uhr.start();
    Aufnahme aufnahme(uhr);
    if (!aufnahme.laeuft()) {
        std::fprintf(stderr,
                     "nothing recorded from null.monitor; run through tests/with-audio.sh\n");
        return 1;
    }

    std::vector<double> stimme;
    std::vector<double> klick;
    {
        Testumgebung umgebung;
        auto f = fenster(umgebung, true);
        if (!f) {
            return 1;
        }
        // Tab moves the ring to the next card, which the voice names; no cue.
        for (int i = 0; i < rounds; ++i) {
            const double jetzt = double(uhr.nsecsElapsed()) / 1e6;
            taste(*f, Qt::Key_Tab);
            QTest::qWait(1500);
            if (const double ms = aufnahme.bisZumTon(jetzt, 1000); ms >= 0) {
                stimme.push_back(ms);
            }
        }
    }
    {
        Testumgebung umgebung;
        auto f = fenster(umgebung, false);
        if (!f) {
            return 1;
        }
        // Without the voice: Space turns the card under the ring, with the click cue.
        for (int i = 0; i < rounds; ++i) {
            taste(*f, Qt::Key_Tab);
            QTest::qWait(200);
            const double jetzt = double(uhr.nsecsElapsed()) / 1e6;
            taste(*f, Qt::Key_Space);
            QTest::qWait(1800); // the pair cue may follow
            if (const double ms = aufnahme.bisZumTon(jetzt, 1000); ms >= 0) {
                klick.push_back(ms);
            }
        }
    }
    std::printf("server: %s\n",
                qEnvironmentVariable("ZWIRBEL_AUDIO_SERVER", "?").toUtf8().constData());
    zeile("key -> first sound of the spoken card (ms)", stimme);
    zeile("key -> click cue heard (ms)", klick);
    if (!stimme.empty() && !klick.empty()) {
        std::printf("voice / click (medians): %.2f\n", median(stimme) / median(klick));
    }
    return stimme.empty() || klick.empty() ? 1 : 0;
}
