// SPDX-License-Identifier: GPL-2.0-or-later
// The reading voice heard through the null sink of a real sound server, beside
// the cue player: a cue does not cut the voice off, and the voice does not cut
// the cue; a new step of the ring cuts off the step still said. Run through
// tests/with-audio.sh, on PulseAudio and on PipeWire.
#include "media/ansagetexte.h"
#include "media/stimme.h"
#include "platform/sound/audiooutput.h"
#include "platform/sound/wavesound.h"
#include "tests/aufnahme.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>

#include <cmath>
#include <numbers>

namespace {

using namespace Aufnahme;

constexpr int window = rate / 50;
// The cue: a tone no German word holds for long, so it can be told from the voice.
constexpr double toneHertz = 3000;
constexpr int toneMs = 600;

QByteArray toneWave()
{
    const int samples = rate * toneMs / 1000;
    QByteArray data(samples * 2, '\0');
    for (int i = 0; i < samples; ++i) {
        const double fade = std::min({1.0, i / 200.0, (samples - i) / 200.0});
        const auto v = qint16(9000 * fade * std::sin(2 * std::numbers::pi * toneHertz * i / rate));
        qToLittleEndian(v, data.data() + 2 * i);
    }
    QByteArray header("RIFF");
    const auto u32 = [&header](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        header.append(b, 4);
    };
    const auto u16 = [&header](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        header.append(b, 2);
    };
    u32(quint32(36 + data.size()));
    header.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    header.append("data");
    u32(quint32(data.size()));
    return header + data;
}

// The tone's strength in a window (Goertzel), 1 for the tone at full scale.
double toneIn(const Signal& s, size_t from)
{
    const double k = 2 * std::cos(2 * std::numbers::pi * toneHertz / rate);
    double a = 0;
    double b = 0;
    for (size_t i = from; i < std::min(from + window, s.size()); ++i) {
        const double c = s[i] + k * a - b;
        b = a;
        a = c;
    }
    return std::sqrt(std::max(0.0, a * a + b * b - k * a * b)) / (window / 2.0);
}

// Windows in which the cue's tone sounds.
int toneWindows(const Signal& s)
{
    int n = 0;
    for (size_t i = 0; i + window <= s.size(); i += window) {
        n += toneIn(s, i) > 0.1;
    }
    return n;
}

// Windows in which anything sounds, between two points.
int soundingWindows(const Signal& s, size_t from, size_t to)
{
    int n = 0;
    for (size_t i = from; i + window <= std::min(to, s.size()); i += window) {
        double sum = 0;
        for (size_t j = i; j < i + window; ++j) {
            sum += double(s[j]) * s[j];
        }
        n += std::sqrt(sum / window) > silence;
    }
    return n;
}

double ms(size_t samples)
{
    return double(samples) * 1000 / rate;
}

} // namespace

class TestStimmeTon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void stimmeUndTonKlingenZusammen();
    void neuerSchrittSchneidetDenAlten();

private:
    // What the sink plays while the actions run, until `afterMs` later.
    Signal record(const std::function<void()>& actions, int afterMs);

    QTemporaryDir m_dir;
    QString m_cue;
};

void TestStimmeTon::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString missing = warumKeineAufnahme();
    if (!missing.isEmpty()) {
        const QByteArray reason = missing.toUtf8();
        if (qgetenv("ZWIRBEL_REQUIRE_AUDIO") == "1") {
            QFAIL(reason.constData());
        }
        QSKIP(reason.constData());
    }
    m_cue = m_dir.filePath(QStringLiteral("ton.wav"));
    QFile file(m_cue);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(toneWave());
}

Signal TestStimmeTon::record(const std::function<void()>& actions, int afterMs)
{
    Recording recording(m_dir.filePath(QStringLiteral("recording.raw")));
    if (!recording.waitUntilRunning()) {
        QTest::qFail("parec recorded nothing from null.monitor", __FILE__, __LINE__);
        return {};
    }
    actions();
    QTest::qWait(afterMs);
    return recording.stop();
}

void TestStimmeTon::stimmeUndTonKlingenZusammen()
{
    const QString satz = Ansagetexte::paarGefunden(12, 12);
    Stimme stimme;
    TXRVSound ton;
    ton.setSoundFile(m_cue);
    const int dauer = stimme.dauer(satz);
    QVERIFY(dauer > 2 * toneMs);

    const Signal allein = record([&] { stimme.sprechen(satz); }, dauer + 500);
    const Signal nurTon = record([&] { ton.play(); }, toneMs + 500);
    constexpr int tonNachMs = 300;
    const Signal beide = record(
        [&] {
            stimme.sprechen(satz);
            QTest::qWait(tonNachMs);
            ton.play();
        },
        dauer + 500);

    // The voice alone has no tone in it; the cue is heard whole beside the voice.
    const int tonFenster = toneWindows(nurTon);
    QVERIFY2(tonFenster >= toneMs / 20 - 3, qPrintable(QString::number(tonFenster)));
    QVERIFY2(toneWindows(allein) <= 2, qPrintable(QString::number(toneWindows(allein))));
    QVERIFY2(toneWindows(beide) >= tonFenster - 2,
             qPrintable(QStringLiteral("%1 of %2").arg(toneWindows(beide)).arg(tonFenster)));

    // The voice goes on to its end: as long as alone, and sounding after the cue is over.
    const auto [a0, a1] = soundingSpan(allein);
    const auto [b0, b1] = soundingSpan(beide);
    QVERIFY2(a1 > a0 && b1 > b0, "nothing was heard");
    QVERIFY2(
        std::abs(ms(b1 - b0) - ms(a1 - a0)) < 200,
        qPrintable(
            QStringLiteral("%1 ms with the cue, %2 ms alone").arg(ms(b1 - b0)).arg(ms(a1 - a0))));
    const size_t nachDemTon = b0 + size_t(rate) * (tonNachMs + toneMs + 300) / 1000;
    const int hinten = soundingWindows(beide, nachDemTon, b1);
    const int hintenAllein = soundingWindows(allein, a0 + (nachDemTon - b0), a1);
    QVERIFY2(hintenAllein > 10 && hinten >= hintenAllein * 8 / 10,
             qPrintable(QStringLiteral("%1 of %2").arg(hinten).arg(hintenAllein)));
}

void TestStimmeTon::neuerSchrittSchneidetDenAlten()
{
    const QString lang = Ansagetexte::ergebnis(23, 95, 8950, 2);
    const QString kurz = Ansagetexte::karte(1);
    Stimme stimme;
    const int langMs = stimme.dauer(lang);
    const int kurzMs = stimme.dauer(kurz);
    QVERIFY(langMs > kurzMs + 2000);

    qint64 zwischenMs = 0;
    const Signal heard = record(
        [&] {
            QElapsedTimer uhr;
            stimme.sprechen(lang, Stimme::Art::Schritt);
            uhr.start();
            QTest::qWait(500);
            zwischenMs = uhr.elapsed();
            stimme.sprechen(kurz, Stimme::Art::Schritt);
        },
        langMs);
    const auto [start, end] = soundingSpan(heard);
    QVERIFY2(end > start, "nothing was heard");
    // From the first word of the long sentence to the end of the short one:
    // the time between the two, then the short one whole, nothing of the rest.
    const double erwartet = double(zwischenMs + kurzMs);
    QVERIFY2(std::abs(ms(end - start) - erwartet) < 250,
             qPrintable(QStringLiteral("heard %1 ms, expected %2 ms (the long one is %3 ms)")
                            .arg(ms(end - start))
                            .arg(erwartet)
                            .arg(langMs)));
}

QTEST_GUILESS_MAIN(TestStimmeTon)
#include "tst_stimme_ton.moc"
