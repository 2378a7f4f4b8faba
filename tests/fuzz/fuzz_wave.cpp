// SPDX-License-Identifier: GPL-2.0-or-later
// A cue file's bytes, as anyone who replaced the file chose them, through the
// decoder to the samples the audio output is given.
#include "platform/sound/wavedecoder.h"
#include "tests/fuzz/check.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<DecodedWave> wave = decodeWave(bytes);
    if (!wave) {
        return 0;
    }
    // What the output relies on: a format it can be opened with and whole
    // frames of 32-bit float samples.
    const QAudioFormat& format = wave->format;
    FUZZ_CHECK(format.isValid());
    FUZZ_CHECK(format.sampleFormat() == QAudioFormat::Float);
    FUZZ_CHECK(format.channelCount() >= 1 && format.channelCount() <= 8);
    FUZZ_CHECK(format.sampleRate() >= 1);
    const qsizetype frameBytes = format.bytesPerFrame();
    FUZZ_CHECK(frameBytes == qsizetype(sizeof(float)) * format.channelCount());
    FUZZ_CHECK(!wave->data.isEmpty() && wave->data.size() % frameBytes == 0);
    FUZZ_CHECK(format.durationForBytes(wave->data.size()) >= 0);
    // Every sample is read once, as the output would.
    float loudest = 0;
    const auto* samples = reinterpret_cast<const float*>(wave->data.constData());
    for (qsizetype i = 0; i < wave->data.size() / qsizetype(sizeof(float)); ++i) {
        loudest = samples[i] > loudest ? samples[i] : loudest;
    }
    return loudest < 0 ? 1 : 0;
}
