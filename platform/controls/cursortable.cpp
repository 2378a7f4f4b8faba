// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/controls/cursortable.h"

#include <QBitmap>
#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QtEndian>

namespace {

// Keeps cursors by number in one table for the whole program, and builds cursors from Windows
// cursor data. The table is made at first use, so it is ready even for callers that run during
// static initialisation. Entering a number again replaces its cursor. fromCurData does not touch
// the table: its result has to be entered with set.
QHash<int, QCursor>& table()
{
    static QHash<int, QCursor> cursors;
    return cursors;
}

quint16 word(const QByteArray& data, qsizetype at)
{
    // Works at unaligned offsets too, but does not check bounds: callers compare with data.size()
    // first.
    return qFromLittleEndian<quint16>(data.constData() + at);
}

quint32 dword(const QByteArray& data, qsizetype at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

} // namespace

namespace CursorTable {

void set(int number, const QCursor& cursor)
{
    table().insert(number, cursor);
}

bool contains(int number)
{
    return table().contains(number);
}

QCursor get(int number)
{
    return table().value(number, QCursor(Qt::ArrowCursor));
}

QCursor fromCurData(const QByteArray& data)
{
    // Directory (6 bytes), first entry (16 bytes), then a bitmap header, a
    // two-colour palette, the colour (XOR) rows and the mask (AND) rows, both
    // bottom-up and padded to four bytes.
    constexpr qsizetype directorySize = 6 + 16;
    // Type 2 marks a cursor, where 1 would be an icon.
    if (data.size() < directorySize || word(data, 2) != 2 || word(data, 4) < 1) {
        return QCursor(Qt::ArrowCursor);
    }
    const int hotX = word(data, 6 + 4);
    const int hotY = word(data, 6 + 6);
    const qsizetype offset = dword(data, 6 + 12);
    if (offset < 0 || offset + 40 > data.size()) {
        return QCursor(Qt::ArrowCursor);
    }
    const int width = static_cast<int>(dword(data, offset + 4));
    // The stored height counts the colour and mask rows together: 64 means a cursor 32 high.
    const int height = static_cast<int>(dword(data, offset + 8)) / 2;
    const int bitCount = word(data, offset + 14);
    // Rows fill whole 32-bit units: a width of 32 takes 4 bytes, 33 takes 8.
    const qsizetype stride = ((width + 31) / 32) * 4;
    const qsizetype xorAt = offset + 40 + 2 * 4;
    const qsizetype andAt = xorAt + stride * height;
    // The mask rows come last, so if they fit in the data, the colour rows do too, and the pixel
    // loop needs no checks of its own.
    if (bitCount != 1 || width <= 0 || width > 256 || height <= 0 || height > 256 ||
        andAt + stride * height > data.size()) {
        return QCursor(Qt::ArrowCursor);
    }
    // Windows: AND 1 is transparent, else XOR 0 black and XOR 1 white.
    // Qt: bitmap 1 is black, mask 1 is opaque.
    QImage bits(width, height, QImage::Format_Mono);
    QImage mask(width, height, QImage::Format_Mono);
    bits.setColorCount(2);
    mask.setColorCount(2);
    bits.setColor(0, qRgb(255, 255, 255));
    bits.setColor(1, qRgb(0, 0, 0));
    mask.setColor(0, qRgb(255, 255, 255));
    mask.setColor(1, qRgb(0, 0, 0));
    for (int y = 0; y < height; ++y) {
        // The bottom row is stored first, so y = 0 reads row height - 1.
        const qsizetype row = height - 1 - y;
        for (int x = 0; x < width; ++x) {
            const auto bit = [&](qsizetype base) {
                const auto byte = static_cast<quint8>(data.at(base + row * stride + x / 8));
                // The leftmost pixel is the highest bit: x = 10 is bit 5 of the second byte.
                return (byte >> (7 - x % 8)) & 1;
            };
            const int transparent = bit(andAt);
            const int white = bit(xorAt);
            // A transparent pixel gets 0 here as well as in the mask, because Qt takes bitmap 1
            // with mask 0 as inverting the screen, not as transparent.
            bits.setPixel(x, y, (!transparent && !white) ? 1 : 0);
            mask.setPixel(x, y, transparent ? 0 : 1);
        }
    }
    return QCursor(QBitmap::fromImage(bits), QBitmap::fromImage(mask), hotX, hotY);
}

} // namespace CursorTable
