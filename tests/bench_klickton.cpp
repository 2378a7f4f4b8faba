// SPDX-License-Identifier: GPL-2.0-or-later
// Figures for the click cue: how long from the play request (the first thing a
// card click does) until the click reaches the sound server, and whether each
// click comes through whole. Printed, never asserted. Run it through
// tests/with-audio.sh [--server pipewire]; the recording of the null sink is
// timed by when its pieces arrive, so every delay also holds the recording
// path's own latency, the same for every player measured this way.
#include "platform/sound/wavedecoder.h"
#include "platform/sound/wavesound.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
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
constexpr int plays = 24;
constexpr int spacingMs = 300;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString klick = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                   : qEnvironmentVariable("ZWIRBEL_SOURCE_DIR") +
                                         QStringLiteral("/assets/sounds/Klick.wav");
    if (!QFile::exists(klick)) {
        std::fprintf(stderr, "usage: %s path/to/Klick.wav\n", argv[0]);
        return 2;
    }

    QFile file(klick);
    const std::optional<WaveSamples> samples =
        file.open(QIODevice::ReadOnly) ? WaveDecoder::decode(file.readAll()) : std::nullopt;
    if (!samples) {
        std::fprintf(stderr, "%s is no wave file\n", qPrintable(klick));
        return 2;
    }
    const auto cueLength = size_t(samples->frames() * rate / samples->rate);

    QElapsedTimer clock;
    clock.start();
    std::vector<float> heard;
    // Recording time 0 in the clock's milliseconds: the earliest arrival of any
    // piece, less the length recorded up to it.
    double recordingStartMs = std::numeric_limits<double>::max();
    QProcess parec;
    QObject::connect(&parec, &QProcess::readyReadStandardOutput, [&] {
        const double arrivedMs = double(clock.nsecsElapsed()) / 1e6;
        const QByteArray raw = parec.readAllStandardOutput();
        const auto* data = reinterpret_cast<const qint16*>(raw.constData());
        for (qsizetype i = 0; i < raw.size() / 2; ++i) {
            heard.push_back(float(data[i]) / 32768.0f);
        }
        recordingStartMs =
            std::min(recordingStartMs, arrivedMs - double(heard.size()) * 1000.0 / rate);
    });
    parec.start(QStringLiteral("parec"),
                {QStringLiteral("-d"), QStringLiteral("null.monitor"),
                 QStringLiteral("--latency-msec=1"), QStringLiteral("--format=s16le"),
                 QStringLiteral("--rate=%1").arg(rate), QStringLiteral("--channels=1"),
                 QStringLiteral("--raw")});
    if (!parec.waitForStarted(5000)) {
        std::fprintf(stderr, "parec did not start\n");
        return 1;
    }
    QTest::qWait(500);
    if (heard.empty()) {
        std::fprintf(stderr,
                     "nothing recorded from null.monitor; run through tests/with-audio.sh\n");
        return 1;
    }

    TXRVSound sound;
    sound.setSoundFile(klick);
    std::vector<double> playedAtMs;
    for (int i = 0; i < plays; ++i) {
        playedAtMs.push_back(double(clock.nsecsElapsed()) / 1e6);
        sound.play();
        QTest::qWait(spacingMs);
    }
    QTest::qWait(300);
    parec.terminate();
    parec.waitForFinished(3000);

    std::vector<double> delays;
    int gapped = 0;
    double longestGapMs = 0;
    for (const double at : playedAtMs) {
        const auto from = size_t(std::max(0.0, (at - recordingStartMs) * rate / 1000));
        const size_t to = std::min(heard.size(), from + size_t(rate) * spacingMs / 1000);
        // A click that came late may still sound as this window opens: this
        // one begins after a stretch of silence.
        size_t onset = to;
        size_t quiet = 0;
        for (size_t i = from; i < to; ++i) {
            if (std::abs(heard[i]) <= silence) {
                ++quiet;
            } else if (quiet >= size_t(rate) / 200 || quiet == i - from) {
                onset = i;
                break;
            } else {
                quiet = 0;
            }
        }
        if (onset < to && onset == from) {
            // Sounding already: wait for the silence after it.
            onset = to;
            quiet = 0;
            for (size_t i = from; i < to; ++i) {
                quiet = std::abs(heard[i]) <= silence ? quiet + 1 : 0;
                if (quiet >= size_t(rate) / 200) {
                    for (size_t j = i; j < to; ++j) {
                        if (std::abs(heard[j]) > silence) {
                            onset = j;
                            break;
                        }
                    }
                    break;
                }
            }
        }
        size_t last = onset;
        for (size_t i = onset; i < std::min(to, onset + cueLength); ++i) {
            if (std::abs(heard[i]) > silence) {
                last = i;
            }
        }
        if (onset == to) {
            continue;
        }
        delays.push_back(recordingStartMs + double(onset) * 1000 / rate - at);
        size_t run = 0;
        size_t longest = 0;
        for (size_t i = onset; i <= last; ++i) {
            run = std::abs(heard[i]) > silence ? 0 : run + 1;
            longest = std::max(longest, run);
        }
        const double gapMs = double(longest) * 1000 / rate;
        longestGapMs = std::max(longestGapMs, gapMs);
        gapped += gapMs > 2.0;
    }

    std::printf("server: %s\n",
                qEnvironmentVariable("ZWIRBEL_AUDIO_SERVER", "?").toUtf8().constData());
    if (delays.empty()) {
        std::printf("no click was heard in %d plays\n", plays);
        return 1;
    }
    std::printf("play -> heard: median %.1f ms, min %.1f ms, max %.1f ms, first %.1f ms (%zu of %d "
                "heard)\n",
                median(delays), *std::min_element(delays.begin(), delays.end()),
                *std::max_element(delays.begin(), delays.end()), delays.front(), delays.size(),
                plays);
    std::printf("clicks with a gap > 2 ms inside: %d of %zu (longest gap %.1f ms)\n", gapped,
                delays.size(), longestGapMs);
    return 0;
}
