// SPDX-License-Identifier: GPL-2.0-or-later
// The wave player heard through the null sink of a real sound server: what it
// plays is recorded from the sink's monitor and compared with the files it was
// given. Run through tests/with-audio.sh, on PulseAudio and on PipeWire.
#include "platform/sound/audiooutput.h"
#include "platform/sound/wavesound.h"
#include "platform/system/resourcestore.h"
#include "tests/aufnahme.h"

#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QSaveFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sndfile.h>

#include <cmath>
#include <numbers>
#include <numeric>

namespace {

using namespace Aufnahme;

constexpr int window = rate / 100;

// Reads a sound file as mono at the recording's rate.
Signal readReference(const QString& path)
{
    SF_INFO info = {};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file) {
        return {};
    }
    std::vector<float> frames(size_t(info.frames * info.channels));
    const sf_count_t got = sf_readf_float(file, frames.data(), info.frames);
    sf_close(file);
    Signal mono(static_cast<size_t>(got));
    for (sf_count_t i = 0; i < got; ++i) {
        for (int c = 0; c < info.channels; ++c) {
            mono[size_t(i)] += frames[size_t(i * info.channels + c)] / float(info.channels);
        }
    }
    // Linear interpolation is close enough for comparing loudness and length.
    const double step = double(info.samplerate) / rate;
    Signal resampled(size_t(double(mono.size()) / step));
    for (size_t i = 0; i < resampled.size(); ++i) {
        const double at = double(i) * step;
        const size_t j = size_t(at);
        const double f = at - double(j);
        const float next = j + 1 < mono.size() ? mono[j + 1] : 0.0f;
        resampled[i] = float((1.0 - f) * mono[j] + f * next);
    }
    return resampled;
}

void writeWave(const QString& path, const Signal& samples, int format = SF_FORMAT_WAV)
{
    SF_INFO info = {};
    info.samplerate = rate;
    info.channels = 1;
    info.format = format | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    QVERIFY(file);
    sf_writef_float(file, samples.data(), sf_count_t(samples.size()));
    sf_close(file);
}

Signal tone(double hertz, double seconds, double amplitude = 0.5)
{
    Signal s(size_t(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i) {
        s[i] = float(amplitude * std::sin(2 * std::numbers::pi * hertz * double(i) / rate));
    }
    return s;
}

double energy(const Signal& s, size_t from, size_t to)
{
    to = std::min(to, s.size());
    double sum = 0;
    for (size_t i = from; i < to; ++i) {
        sum += double(s[i]) * s[i];
    }
    return sum;
}

// How many 10 ms stretches are audible: gaps in the output show as fewer.
int soundingWindows(const Signal& s)
{
    int count = 0;
    for (size_t i = 0; i + window <= s.size(); i += window) {
        count += std::sqrt(energy(s, i, i + window) / window) > silence;
    }
    return count;
}

// Where the pattern fits the signal best, with the normalised correlation there.
std::pair<size_t, double> bestMatch(const Signal& s, const Signal& pattern, size_t from)
{
    const double patternEnergy = energy(pattern, 0, pattern.size());
    std::pair<size_t, double> best{0, 0.0};
    for (size_t at = from; at + pattern.size() <= s.size(); ++at) {
        double dot = 0;
        for (size_t i = 0; i < pattern.size(); ++i) {
            dot += double(s[at + i]) * pattern[i];
        }
        const double e = energy(s, at, at + pattern.size());
        const double c = e > 0 ? dot / std::sqrt(e * patternEnergy) : 0.0;
        if (c > best.second) {
            best = {at, c};
        }
    }
    return best;
}

double zeroCrossingHertz(const Signal& s, size_t from, size_t to)
{
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i) {
        crossings += (s[i - 1] < 0) != (s[i] < 0);
    }
    return crossings / 2.0 / (double(to - from) / rate);
}

// The longest stretch, in samples, where the recording is silent while the
// reference sounds, the two laid side by side from where each begins. A sound
// that breaks up or loses a piece shows here; the reference's own pauses do not.
size_t longestGap(const Signal& heard, size_t heardStart, const Signal& reference)
{
    const auto [referenceStart, referenceEnd] = soundingSpan(reference);
    constexpr size_t around = rate / 2000; // half a millisecond each side
    size_t longest = 0;
    size_t run = 0;
    for (size_t k = 0; referenceStart + k < referenceEnd; ++k) {
        const size_t r = referenceStart + k;
        float nearby = 0;
        for (size_t i = r > around ? r - around : 0; i < std::min(r + around, reference.size());
             ++i) {
            nearby = std::max(nearby, std::abs(reference[i]));
        }
        const size_t h = heardStart + k;
        const bool silent = h >= heard.size() || std::abs(heard[h]) <= silence;
        run = silent && nearby > 4 * silence ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// Collects every message Qt reports, from any thread.
class MessageCatcher
{
public:
    MessageCatcher() { m_previous = qInstallMessageHandler(&MessageCatcher::handle); }
    ~MessageCatcher() { qInstallMessageHandler(m_previous); }

    static QStringList messages()
    {
        const QMutexLocker lock(&s_mutex);
        return s_messages;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        const QMutexLocker lock(&s_mutex);
        s_messages.append(message);
    }

    QtMessageHandler m_previous = nullptr;
    static inline QMutex s_mutex;
    static inline QStringList s_messages;
};

} // namespace

class TestWaveSound : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void cueIsWholeWithoutGaps_data();
    void cueIsWholeWithoutGaps();
    void newPlayCutsOffAndShortCuePlaysInFull();
    void keepsSoundingWhileCallerIsBlocked();
    void unplayableFileIsSilent_data();
    void unplayableFileIsSilent();
    void fileIsReadAnewAtEveryPlay();

private:
    QString cue(const QString& name);
    Signal record(const std::function<void()>& actions);

    QTemporaryDir m_dir;
    TXRVSound m_sound;
    // From a mono file's energy to the recording's: PipeWire mixes a mono
    // sound into the stereo sink and back louder than PulseAudio does.
    double m_gain = 1.0;
};

void TestWaveSound::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const bool required = qgetenv("ZWIRBEL_REQUIRE_AUDIO") == "1";
    const QString missing = warumKeineAufnahme();
    if (!missing.isEmpty()) {
        const QByteArray reason = missing.toUtf8();
        if (required) {
            QFAIL(reason.constData());
        }
        QSKIP(reason.constData());
    }

    // Measured with the server's own player, which the server surely plays right.
    const QString probe = m_dir.filePath(QStringLiteral("gain.wav"));
    writeWave(probe, tone(440, 0.4));
    const Signal heard =
        record([&] { QCOMPARE(QProcess::execute(QStringLiteral("paplay"), {probe}), 0); });
    const auto [start, end] = soundingSpan(heard);
    const Signal reference = readReference(probe);
    m_gain = energy(heard, start, end) / energy(reference, 0, reference.size());
    qInfo("server gain %.3f", m_gain);
    QVERIFY2(m_gain > 0.5 && m_gain < 4, qPrintable(QString::number(m_gain)));
}

// The cue's resource as a file of its own, as the game plays it.
QString TestWaveSound::cue(const QString& name)
{
    const QString path = m_dir.filePath(name + QStringLiteral(".wav"));
    QFile file(path);
    if (!file.exists() && file.open(QIODevice::WriteOnly)) {
        file.write(ResourceStore::load(name));
    }
    return path;
}

// What the sink plays while the actions run, and shortly after.
Signal TestWaveSound::record(const std::function<void()>& actions)
{
    Recording recording(m_dir.filePath(QStringLiteral("recording.raw")));
    if (!recording.waitUntilRunning()) {
        QTest::qFail("parec recorded nothing from null.monitor", __FILE__, __LINE__);
        return {};
    }
    actions();
    QTest::qWait(300);
    return recording.stop();
}

void TestWaveSound::cueIsWholeWithoutGaps_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("plays");
    // The click most often: a new stream that starts before enough of it is
    // queued breaks it in two.
    QTest::newRow("Klick") << "Klick" << 8;
    for (const char* name : {"Beginn", "Richtig", "Fertig", "Neu", "Ende"}) {
        QTest::newRow(name) << name << 1;
    }
}

void TestWaveSound::cueIsWholeWithoutGaps()
{
    QFETCH(QString, name);
    QFETCH(int, plays);
    const QString path = cue(name);
    const Signal reference = readReference(path);
    const auto [referenceStart, referenceEnd] = soundingSpan(reference);
    const size_t length = referenceEnd - referenceStart;
    QVERIFY(length > 0);
    const int lengthMs = int(length * 1000 / rate);

    // What is wrong with the plays of one recording; empty when nothing is.
    const auto fault = [&](const Signal& heard) -> QString {
        constexpr size_t gapAllowed = rate * 2 / 1000;
        size_t from = 0;
        for (int i = 0; i < plays; ++i) {
            const auto [start, end] = soundingSpan(heard, from);
            if (end <= start) {
                return QStringLiteral("play %1 was not heard").arg(i + 1);
            }
            const size_t gap = longestGap(heard, start, reference);
            if (gap > gapAllowed) {
                return QStringLiteral("play %1: a gap of %2 ms inside")
                    .arg(i + 1)
                    .arg(double(gap) * 1000 / rate);
            }
            // Whole: as loud as the file over its full length, ending where it ends.
            const double loudness = energy(heard, start, start + length) /
                                    energy(reference, referenceStart, referenceEnd) / m_gain;
            if (loudness < 0.8 || loudness > 1.25) {
                return QStringLiteral("play %1: loudness %2").arg(i + 1).arg(loudness);
            }
            const auto [lastStart, lastEnd] = soundingSpan(Signal(
                heard.begin() + qsizetype(start),
                heard.begin() + qsizetype(std::min(heard.size(), start + length + rate / 10))));
            if (std::abs(double(lastEnd - lastStart) - double(length)) >= rate * 5 / 1000.0) {
                return QStringLiteral("play %1: %2 ms heard of %3 ms")
                    .arg(i + 1)
                    .arg(double(lastEnd - lastStart) * 1000 / rate)
                    .arg(lengthMs);
            }
            from = start + length + rate / 20;
        }
        return {};
    };

    // A server without real-time scheduling on a busy machine now and then
    // drops a piece of a long sound from any client, its own player too. So a
    // recording may be tried again; a player that breaks a sound every time,
    // as one that starts a stream before the sound is queued does with every
    // click, fails all of them.
    constexpr int attempts = 3;
    QString problem;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        const Signal heard = record([&] {
            m_sound.setSoundFile(path);
            for (int i = 0; i < plays; ++i) {
                m_sound.play();
                QTest::qWait(lengthMs + 300);
            }
        });
        problem = fault(heard);
        if (problem.isEmpty()) {
            return;
        }
        qInfo("attempt %d: %s", attempt, qPrintable(problem));
    }
    QFAIL(qPrintable(problem));
}

void TestWaveSound::newPlayCutsOffAndShortCuePlaysInFull()
{
    const QString richtig = cue(QStringLiteral("Richtig"));
    const QString klick = cue(QStringLiteral("Klick"));
    const Signal click = readReference(klick);
    const Signal richtigReference = readReference(richtig);
    constexpr int clickAfterMs = 400;
    QVERIFY(richtigReference.size() > size_t(rate) * (clickAfterMs + 500) / 1000);

    QSignalSpy played(&m_sound, &TXRVSound::played);
    const Signal heard = record([&] {
        m_sound.setSoundFile(richtig);
        m_sound.play();
        QTest::qWait(clickAfterMs);
        m_sound.setSoundFile(klick);
        m_sound.play();
    });
    QCOMPARE(played.count(), 2);
    const auto [start, end] = soundingSpan(heard);
    QVERIFY2(end > start, "nothing was heard");

    // The click is there, whole: as loud as the file over its full length and
    // in its second half too, where a player that stops early loses it.
    const auto [at, fit] = bestMatch(heard, click, start + rate * clickAfterMs / 2000);
    QVERIFY2(fit > 0.8, qPrintable(QStringLiteral("click not found (fit %1)").arg(fit)));
    const size_t half = click.size() / 2;
    const double whole =
        energy(heard, at, at + click.size()) / energy(click, 0, click.size()) / m_gain;
    const double secondHalf =
        energy(heard, at + half, at + click.size()) / energy(click, half, click.size()) / m_gain;
    QVERIFY2(whole > 0.8 && whole < 1.25, qPrintable(QString::number(whole)));
    QVERIFY2(secondHalf > 0.8 && secondHalf < 1.25, qPrintable(QString::number(secondHalf)));

    // Before the click the first cue sounded as it began...
    const size_t before = std::min(at, start + rate / 4);
    const double first =
        energy(heard, start, before) / energy(richtigReference, 0, before - start) / m_gain;
    QVERIFY2(first > 0.8 && first < 1.25, qPrintable(QString::number(first)));
    // ...and after it nothing is left of the first cue.
    const size_t clickEnd = at + click.size();
    QVERIFY2(end <= clickEnd + rate / 100,
             qPrintable(QStringLiteral("sound %1 ms after the click")
                            .arg(double(end - clickEnd) * 1000 / rate)));
}

void TestWaveSound::keepsSoundingWhileCallerIsBlocked()
{
    const QString neu = cue(QStringLiteral("Neu"));
    const Signal reference = readReference(neu);
    const Signal heard = record([&] {
        m_sound.setSoundFile(neu);
        m_sound.play();
        QThread::msleep(3000); // as the game waits after a new deal
    });

    const auto [start, end] = soundingSpan(heard);
    const auto [referenceStart, referenceEnd] = soundingSpan(reference);
    const double seconds = double(end - start) / rate;
    const double expected = double(referenceEnd - referenceStart) / rate;
    QVERIFY2(std::abs(seconds - expected) < 0.03,
             qPrintable(QStringLiteral("heard %1 s of %2 s").arg(seconds).arg(expected)));
    const Signal part(heard.begin() + qsizetype(start), heard.begin() + qsizetype(end));
    const int windows = soundingWindows(part);
    const int expectedWindows = soundingWindows(reference);
    QVERIFY2(std::abs(windows - expectedWindows) <= expectedWindows / 20,
             qPrintable(
                 QStringLiteral("%1 of %2 stretches sounding").arg(windows).arg(expectedWindows)));
    const double loudness =
        energy(heard, start, end) / energy(reference, 0, reference.size()) / m_gain;
    QVERIFY2(loudness > 0.9 && loudness < 1.1, qPrintable(QString::number(loudness)));
}

void TestWaveSound::unplayableFileIsSilent_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("text") << "text";
    QTest::newRow("header only") << "header";
    QTest::newRow("AIFF") << "aiff";
}

void TestWaveSound::unplayableFileIsSilent()
{
    QFETCH(QString, kind);
    const QString path = m_dir.filePath(QStringLiteral("unplayable-") + kind);
    QFile file(path);
    if (kind == QLatin1String("text")) {
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Dies ist kein Klang.\n");
    } else if (kind == QLatin1String("header")) {
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ResourceStore::load(QStringLiteral("Richtig")).left(44));
    } else if (kind == QLatin1String("aiff")) {
        writeWave(path, tone(440, 0.3), SF_FORMAT_AIFF);
    }
    file.close();

    QSignalSpy played(&m_sound, &TXRVSound::played);
    const MessageCatcher messages;
    const Signal heard = record([&] {
        m_sound.setSoundFile(path);
        m_sound.play();
        QTest::qWait(200);
    });
    QVERIFY(heard.size() > size_t(rate / 4));
    QCOMPARE(soundingSpan(heard), (std::pair<size_t, size_t>{0, 0}));
    QCOMPARE(played.count(), 1);
    QCOMPARE(MessageCatcher::messages(), QStringList());
}

void TestWaveSound::fileIsReadAnewAtEveryPlay()
{
    const QString path = m_dir.filePath(QStringLiteral("replaced.wav"));
    writeWave(path, tone(440, 0.25));
    const Signal heard = record([&] {
        m_sound.setSoundFile(path);
        m_sound.play();
        QTest::qWait(450);
        // Replaced by a new file under the same name, as an editor saves.
        QSaveFile replacement(path);
        QVERIFY(replacement.open(QIODevice::WriteOnly));
        const QString written = m_dir.filePath(QStringLiteral("other.wav"));
        writeWave(written, tone(1320, 0.25));
        QFile other(written);
        QVERIFY(other.open(QIODevice::ReadOnly));
        replacement.write(other.readAll());
        QVERIFY(replacement.commit());
        m_sound.play();
        QTest::qWait(450);
    });

    const auto [start, end] = soundingSpan(heard);
    QVERIFY2(end > start, "nothing was heard");
    const size_t quarter = rate / 4;
    const auto [secondStart, secondEnd] = soundingSpan(heard, start + quarter + rate / 10);
    QVERIFY2(secondEnd > secondStart, "the second play was not heard");
    const size_t settled = rate / 20;
    const double firstHz = zeroCrossingHertz(heard, start + settled, start + quarter - settled);
    const double secondHz =
        zeroCrossingHertz(heard, secondStart + settled, secondStart + quarter - settled);
    QVERIFY2(std::abs(firstHz - 440) < 20, qPrintable(QString::number(firstHz)));
    QVERIFY2(std::abs(secondHz - 1320) < 30, qPrintable(QString::number(secondHz)));
}

QTEST_GUILESS_MAIN(TestWaveSound)
#include "tst_wavesound.moc"
