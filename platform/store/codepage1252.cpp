// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/store/codepage1252.h"

#include <array>

namespace {

// 0x80..0x9F; the rest of the code page is Latin-1. 0 marks the five unused
// bytes, which map to the C1 control of the same value.
constexpr std::array<char16_t, 32> upperControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// An unused byte such as 0x81 falls through to the last return and becomes U+0081, so the 256
// bytes give 256 different characters and text survives the way to Unicode and back.
char16_t toChar(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F && upperControls[byte - 0x80] != 0) {
        return upperControls[byte - 0x80];
    }
    return byte;
}

} // namespace

namespace Codepage1252 {

QString toUnicode(const QByteArray& text)
{
    QString result;
    result.reserve(text.size());
    for (const char byte : text) {
        result.append(QChar(toChar(static_cast<unsigned char>(byte))));
    }
    return result;
}

QByteArray fromUnicode(const QString& text)
{
    QByteArray result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        char byte = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            byte = static_cast<char>(u);
        } else if (QChar::isHighSurrogate(u) && i + 1 < text.size() &&
                   text.at(i + 1).isLowSurrogate()) {
            // One character in two UTF-16 units (an emoji): one place in the list, one "?".
            ++i;
        } else {
            for (int b = 0; b < 32; ++b) {
                if (toChar(static_cast<unsigned char>(0x80 + b)) == u) {
                    byte = static_cast<char>(0x80 + b);
                    break;
                }
            }
        }
        result.append(byte);
    }
    return result;
}

} // namespace Codepage1252
