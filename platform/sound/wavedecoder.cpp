// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sound/wavedecoder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr quint16 tagPcm = 1;
constexpr quint16 tagFloat = 3;
constexpr quint16 tagALaw = 6;
constexpr quint16 tagMuLaw = 7;
constexpr quint16 tagExtensible = 0xFFFE;
// The extensible header names its format by a GUID whose first two bytes are
// the plain format tag and whose rest is always this.
constexpr char guidTail[] = "\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71";
constexpr int maxChannels = 8;
// The sound server takes no higher rate (libpulse's PA_RATE_MAX); a cue it
// would refuse is refused here, so that it counts as one that cannot be played.
constexpr quint32 maxRate = 384000;

quint16 u16(const char* p)
{
    return quint16(quint8(p[0]) | quint8(p[1]) << 8);
}

quint32 u32(const char* p)
{
    return quint32(u16(p)) | quint32(u16(p + 2)) << 16;
}

struct Format
{
    quint16 tag = 0;
    quint16 channels = 0;
    quint32 rate = 0;
    quint16 blockAlign = 0;
    quint16 bits = 0;
};

std::optional<Format> readFormat(const char* body, quint32 size)
{
    if (size < 16) {
        return std::nullopt;
    }
    Format format{u16(body), u16(body + 2), u32(body + 4), u16(body + 12), u16(body + 14)};
    if (format.tag == tagExtensible) {
        // cbSize, valid bits, channel mask, then the GUID of the real format.
        if (size < 40 || std::memcmp(body + 26, guidTail, sizeof guidTail - 1) != 0) {
            return std::nullopt;
        }
        format.tag = u16(body + 24);
    }
    return format;
}

std::optional<WaveSamples::Encoding> encodingOf(const Format& format, int containerBytes)
{
    using E = WaveSamples::Encoding;
    // Fewer valid bits than the container holds sit in its high bits, so the
    // container's own encoding reads them right.
    if (format.bits < 1 || format.bits > containerBytes * 8) {
        return std::nullopt;
    }
    switch (format.tag) {
    case tagPcm:
        switch (containerBytes) {
        case 1:
            return E::Signed16; // widened below
        case 2:
            return E::Signed16;
        case 3:
            return E::Signed24;
        case 4:
            return E::Signed32;
        }
        break;
    case tagFloat:
        if (containerBytes == 4 || containerBytes == 8) {
            return E::Float32; // doubles are narrowed below
        }
        break;
    case tagALaw:
    case tagMuLaw:
        if (containerBytes == 1) {
            return E::Signed16; // expanded below
        }
        break;
    }
    return std::nullopt;
}

// G.711 expansion to 16-bit linear samples.
qint16 fromALaw(quint8 a)
{
    a ^= 0x55;
    int magnitude = (a & 0x0F) << 4;
    const int segment = (a & 0x70) >> 4;
    magnitude += segment == 0 ? 8 : 0x108;
    if (segment > 1) {
        magnitude <<= segment - 1;
    }
    return qint16((a & 0x80) ? magnitude : -magnitude);
}

qint16 fromMuLaw(quint8 u)
{
    u = quint8(~u);
    constexpr int bias = 0x84;
    const int magnitude = (((u & 0x0F) << 3) + bias) << ((u & 0x70) >> 4);
    return qint16((u & 0x80) ? bias - magnitude : magnitude - bias);
}

QByteArray widenBytes(const char* data, qsizetype count, quint16 tag)
{
    QByteArray out(count * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < count; ++i) {
        const auto byte = quint8(data[i]);
        const qint16 sample = tag == tagALaw    ? fromALaw(byte)
                              : tag == tagMuLaw ? fromMuLaw(byte)
                                                : qint16((byte - 128) * 256);
        out[2 * i] = char(quint16(sample) & 0xFF);
        out[2 * i + 1] = char(quint16(sample) >> 8);
    }
    return out;
}

QByteArray narrowDoubles(const char* data, qsizetype count)
{
    QByteArray out(count * qsizetype(sizeof(float)), Qt::Uninitialized);
    for (qsizetype i = 0; i < count; ++i) {
        quint64 bits = quint64(u32(data + 8 * i)) | quint64(u32(data + 8 * i + 4)) << 32;
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        // Out-of-range and not-a-number samples must not reach the output as noise.
        const float sample = value == value ? float(std::clamp(value, -1.0, 1.0)) : 0.0f;
        std::memcpy(out.data() + qsizetype(sizeof(float)) * i, &sample, sizeof sample);
    }
    return out;
}

} // namespace

int WaveSamples::bytesPerSample() const
{
    switch (encoding) {
    case Encoding::Signed16:
        return 2;
    case Encoding::Signed24:
        return 3;
    case Encoding::Signed32:
    case Encoding::Float32:
        return 4;
    }
    return 2;
}

namespace WaveDecoder {

std::optional<WaveSamples> decode(const QByteArray& file)
{
    const char* bytes = file.constData();
    const qsizetype size = file.size();
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }

    std::optional<Format> format;
    qsizetype dataAt = -1;
    qsizetype dataSize = 0;
    // The RIFF size is often wrong in the wild; the chunks themselves count.
    for (qsizetype at = 12; at + 8 <= size && (!format || dataAt < 0);) {
        const quint32 chunkSize = u32(bytes + at + 4);
        const qsizetype body = at + 8;
        const qsizetype available = size - body;
        if (std::memcmp(bytes + at, "fmt ", 4) == 0 && !format) {
            if (chunkSize > available || !(format = readFormat(bytes + body, chunkSize))) {
                return std::nullopt;
            }
        } else if (std::memcmp(bytes + at, "data", 4) == 0 && dataAt < 0) {
            dataAt = body;
            dataSize = std::min<qsizetype>(chunkSize, available);
        }
        // Chunks are padded to an even length.
        at = body + qsizetype(chunkSize) + (chunkSize & 1);
    }
    if (!format || dataAt < 0 || format->channels < 1 || format->channels > maxChannels ||
        format->rate < 1 || format->rate > maxRate || format->blockAlign < 1 ||
        format->blockAlign % format->channels != 0) {
        return std::nullopt;
    }
    const int containerBytes = format->blockAlign / format->channels;
    const std::optional<WaveSamples::Encoding> encoding = encodingOf(*format, containerBytes);
    const qsizetype frames = dataSize / format->blockAlign;
    if (!encoding || frames < 1) {
        return std::nullopt;
    }

    WaveSamples samples;
    samples.encoding = *encoding;
    samples.rate = int(format->rate);
    samples.channels = format->channels;
    const qsizetype count = frames * format->channels;
    if (containerBytes == 1) {
        samples.data = widenBytes(bytes + dataAt, count, format->tag);
    } else if (format->tag == tagFloat && containerBytes == 8) {
        samples.data = narrowDoubles(bytes + dataAt, count);
    } else {
        samples.data = QByteArray(bytes + dataAt, frames * format->blockAlign);
    }
    return samples;
}

} // namespace WaveDecoder
