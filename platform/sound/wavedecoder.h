// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QByteArray>

#include <optional>

// The samples of a wave file as a sound output takes them: whole frames,
// channels interleaved, little-endian, in one of the encodings below. Eight-bit
// samples are widened to 16 bits, so that zero is silence in every encoding:
// a server that pads a stream that ran dry pads it with zeros.
struct WaveSamples
{
    enum class Encoding { Signed16, Signed24, Signed32, Float32 };

    Encoding encoding = Encoding::Signed16;
    int rate = 0;
    int channels = 0;
    QByteArray data;

    int bytesPerSample() const;
    qsizetype frameBytes() const { return qsizetype(bytesPerSample()) * channels; }
    qsizetype frames() const { return data.size() / frameBytes(); }
};

namespace WaveDecoder {

// Reads a RIFF WAVE file held in memory: integer PCM of 8 to 32 bits, IEEE
// float of 32 or 64 bits, A-law and mu-law, also in the extensible format
// header; 1 to 8 channels. Nothing for anything else, for a file without a
// single whole frame, and for damaged headers. A data chunk longer than the
// file is read as far as the file goes, as a cut-off download would be.
std::optional<WaveSamples> decode(const QByteArray& file);

} // namespace WaveDecoder
