// SPDX-License-Identifier: GPL-2.0-or-later
// Code page 1252 both ways: store bytes to the screen's text and back, and
// typed text to store bytes.
#include "platform/store/codepage1252.h"
#include "tests/fuzz/check.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <cstdint>

namespace {

// Every character the code page has, by its byte.
const QString& codepage()
{
    static const QString all = [] {
        QByteArray bytes;
        for (int b = 0; b < 256; ++b) {
            bytes.append(static_cast<char>(b));
        }
        return Codepage1252::toUnicode(bytes);
    }();
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // One character a byte, each byte its own character: back unchanged.
    const QString text = Codepage1252::toUnicode(bytes);
    FUZZ_CHECK(text.size() == bytes.size());
    FUZZ_CHECK(Codepage1252::fromUnicode(text) == bytes);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        FUZZ_CHECK(text.at(i) == codepage().at(static_cast<unsigned char>(bytes.at(i))));
    }

    // The same bytes as UTF-16 text, lone surrogates included: one byte a
    // character, the character itself where the code page has it, else "?";
    // a surrogate pair is one character.
    QString typed;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        typed.append(QChar(static_cast<char16_t>(data[i] | data[i + 1] << 8)));
    }
    const QByteArray stored = Codepage1252::fromUnicode(typed);
    qsizetype at = 0;
    for (qsizetype i = 0; i < typed.size(); ++i, ++at) {
        FUZZ_CHECK(at < stored.size());
        const bool pair = typed.at(i).isHighSurrogate() && i + 1 < typed.size() &&
                          typed.at(i + 1).isLowSurrogate();
        if (pair) {
            ++i;
        }
        const bool known = !pair && codepage().contains(typed.at(i));
        FUZZ_CHECK(known ? Codepage1252::toUnicode(stored.mid(at, 1)) == typed.at(i)
                         : stored.at(at) == '?');
    }
    FUZZ_CHECK(at == stored.size());
    // No two characters of the code page share a byte.
    FUZZ_CHECK(QSet<QChar>(codepage().begin(), codepage().end()).size() == 256);
    return 0;
}
