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
    const std::optional<WaveSamples> wave = WaveDecoder::decode(bytes);
    if (!wave) {
        return 0;
    }
    // What the output relies on: a format it can open a stream in and whole
    // frames of samples.
    FUZZ_CHECK(wave->channels >= 1 && wave->channels <= 8);
    // The sound server's range of rates (PA_RATE_MAX).
    FUZZ_CHECK(wave->rate >= 1 && wave->rate <= 384000);
    const int sampleBytes = wave->bytesPerSample();
    FUZZ_CHECK(sampleBytes == 2 || sampleBytes == 3 || sampleBytes == 4);
    const qsizetype frameBytes = wave->frameBytes();
    FUZZ_CHECK(!wave->data.isEmpty() && wave->data.size() % frameBytes == 0);
    FUZZ_CHECK(wave->frames() >= 1);
    // Every byte is read once, as the output would.
    unsigned char folded = 0;
    for (const char c : wave->data) {
        folded ^= static_cast<unsigned char>(c);
    }
    volatile unsigned char sink = folded;
    (void)sink;
    return 0;
}
