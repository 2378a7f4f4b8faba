// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/images/exiforientation.h"

#include <QByteArray>
#include <QImage>
#include <QTransform>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

constexpr std::uint16_t OrientationTag = 0x0112;
constexpr std::uint16_t TypeShort = 3;

// A bounded view of bytes that answers nothing outside them.
class Bytes
{
public:
    Bytes(const unsigned char* data, qsizetype size) : m_data(data), m_size(size) {}

    qsizetype size() const { return m_size; }
    bool has(qsizetype offset, qsizetype count) const
    {
        // Compares the count with the space left instead of adding offset and count, which could
        // overflow. With a size of 10, offset 8 and count 2 pass as 2 <= 2, while count 3 is
        // refused.
        return offset >= 0 && count >= 0 && offset <= m_size && count <= m_size - offset;
    }
    std::optional<std::uint16_t> u16(qsizetype offset, bool bigEndian) const
    {
        if (!has(offset, 2)) {
            return std::nullopt;
        }
        const unsigned a = m_data[offset], b = m_data[offset + 1];
        return static_cast<std::uint16_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
    }
    std::optional<std::uint32_t> u32(qsizetype offset, bool bigEndian) const
    {
        // The half with the upper 16 bits comes first in big-endian order and second in
        // little-endian: 08 00 00 00 read as little-endian gives high 0 and low 8, so 8.
        const auto high = u16(offset + (bigEndian ? 0 : 2), bigEndian);
        const auto low = u16(offset + (bigEndian ? 2 : 0), bigEndian);
        if (!high || !low) {
            return std::nullopt;
        }
        return std::uint32_t(*high) << 16 | *low;
    }
    bool startsWith(qsizetype offset, const char* text, qsizetype count) const
    {
        return has(offset, count) &&
               std::equal(text, text + count, m_data + offset, [](char c, unsigned char d) {
                   return static_cast<unsigned char>(c) == d;
               });
    }
    Bytes part(qsizetype offset, qsizetype count) const
    {
        return has(offset, count) ? Bytes(m_data + offset, count) : Bytes(nullptr, 0);
    }

private:
    const unsigned char* m_data;
    qsizetype m_size;
};

// The orientation in a TIFF structure (the EXIF block after "Exif\0\0"):
// byte order, the first directory, and its entry for the tag.
int fromTiff(const Bytes& tiff)
{
    bool bigEndian = false;
    if (tiff.startsWith(0, "MM\0*", 4)) {
        bigEndian = true;
    } else if (!tiff.startsWith(0, "II*\0", 4)) {
        return 1;
    }
    const auto directory = tiff.u32(4, bigEndian);
    if (!directory || !tiff.has(*directory, 2)) {
        return 1;
    }
    const qsizetype first = *directory;
    const int entries = *tiff.u16(first, bigEndian);
    for (int i = 0; i < entries; ++i) {
        // Entries of 12 bytes follow the two-byte count: with the directory at 8, entry 0 is at 10
        // and entry 1 at 22. The check below covers the whole entry, which is why the reads inside
        // it are dereferenced untested.
        const qsizetype entry = first + 2 + qsizetype(i) * 12;
        if (!tiff.has(entry, 12)) {
            return 1;
        }
        if (*tiff.u16(entry, bigEndian) != OrientationTag) {
            continue;
        }
        const bool oneShort =
            *tiff.u16(entry + 2, bigEndian) == TypeShort && *tiff.u32(entry + 4, bigEndian) == 1;
        // A single short sits in the first two bytes of the four-byte value field in either byte
        // order, so it is read at entry + 8 as 16 bits, not 32.
        const int value = oneShort ? *tiff.u16(entry + 8, bigEndian) : 1;
        return value >= 1 && value <= 8 ? value : 1;
    }
    return 1;
}

} // namespace

namespace ExifOrientation {

int read(const QByteArray& jpeg)
{
    const Bytes file(reinterpret_cast<const unsigned char*>(jpeg.constData()), jpeg.size());
    if (!file.startsWith(0, "\xFF\xD8", 2)) {
        return 1;
    }
    qsizetype at = 2;
    while (file.has(at, 4)) {
        if (*file.u16(at, true) >> 8 != 0xFF) {
            return 1;
        }
        const int marker = *file.u16(at, true) & 0xFF;
        if (marker == 0xFF) { // fill byte before a marker
            ++at;
            continue;
        }
        // The picture data begins (SOS) or ends (EOI): no EXIF block came.
        if (marker == 0xDA || marker == 0xD9) {
            return 1;
        }
        // The length counts its own two bytes but not the marker's: 16 in a segment at offset 2
        // leaves 14 bytes of content from offset 6, and the next marker is at 20. A length below 2
        // would make the content's size negative.
        const qsizetype length = *file.u16(at + 2, true);
        if (length < 2 || !file.has(at + 2, length)) {
            return 1;
        }
        const Bytes segment = file.part(at + 4, length - 2);
        // Other data may use the same marker, so a segment without this header is stepped over and
        // the search goes on.
        if (marker == 0xE1 && segment.startsWith(0, "Exif\0\0", 6)) {
            return fromTiff(segment.part(6, segment.size() - 6));
        }
        at += 2 + length;
    }
    return 1;
}

QImage upright(const QImage& decoded, int orientation)
{
    const auto turned = [&decoded](qreal degrees, bool mirror) {
        // Mirroring has to come before the turn. For 5, a stored row A B becomes B A and, turned
        // 270 degrees clockwise, a column with A on top; the other order would give the result of
        // 7.
        const QImage source = mirror ? decoded.mirrored(true, false) : decoded;
        return source.transformed(QTransform().rotate(degrees));
    };
    switch (orientation) {
    case 2:
        return decoded.mirrored(true, false);
    case 3:
        return turned(180, false);
    case 4:
        return decoded.mirrored(false, true);
    case 5:
        return turned(270, true);
    case 6:
        return turned(90, false);
    case 7:
        return turned(90, true);
    case 8:
        return turned(270, false);
    default:
        return decoded;
    }
}

} // namespace ExifOrientation
