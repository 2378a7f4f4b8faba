// SPDX-License-Identifier: GPL-2.0-or-later
// The game's one-byte texts against the screen's Unicode.
#include "platform/store/codepage1252.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace {

// The bytes that code page 1252 leaves without a character.
constexpr std::array<int, 5> unusedBytes = {0x81, 0x8D, 0x8F, 0x90, 0x9D};

#ifdef Q_OS_WIN

// What Windows' own table makes of one byte of code page 1252: the unused
// bytes give the C1 control of the same value.
std::optional<QString> systemCharacter(int byte)
{
    const char in = char(byte);
    wchar_t out[2] = {};
    const int length = ::MultiByteToWideChar(1252, MB_ERR_INVALID_CHARS, &in, 1, out, 2);
    if (length <= 0) {
        return std::nullopt;
    }
    return QString::fromWCharArray(out, length);
}

#else

// What glibc's converter makes of one byte of code page 1252; nothing for a
// byte it knows no character for.
std::optional<QString> systemCharacter(int byte)
{
    const iconv_t converter = ::iconv_open("UTF-16LE", "CP1252");
    if (converter == iconv_t(-1)) {
        qFatal("glibc has no converter for CP1252");
    }
    char in = char(byte);
    char16_t out[2] = {};
    char* inPointer = &in;
    char* outPointer = reinterpret_cast<char*>(out);
    size_t inLeft = 1;
    size_t outLeft = sizeof(out);
    const size_t result = ::iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    ::iconv_close(converter);
    if (result == size_t(-1)) {
        return std::nullopt;
    }
    return QString::fromUtf16(out, qsizetype((sizeof(out) - outLeft) / sizeof(char16_t)));
}

#endif

} // namespace

class TestCodepage1252 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void characters_data();
    void characters();
    void everyByteRoundTrips();
    void byteAsTheSystemReadsIt_data();
    void byteAsTheSystemReadsIt();
    void missingCharactersBecomeQuestionMarks_data();
    void missingCharactersBecomeQuestionMarks();
};

void TestCodepage1252::characters_data()
{
    QTest::addColumn<QByteArray>("byte");
    QTest::addColumn<QString>("zeichen");
    QTest::newRow("ü") << QByteArray("\xfc") << QStringLiteral("ü");
    QTest::newRow("ß") << QByteArray("\xdf") << QStringLiteral("ß");
    QTest::newRow("€") << QByteArray("\x80") << QStringLiteral("€");
    QTest::newRow("„") << QByteArray("\x84") << QStringLiteral("„");
    QTest::newRow("Ö") << QByteArray("\xd6") << QStringLiteral("Ö");
    QTest::newRow("plain") << QByteArray("Anna 9") << QStringLiteral("Anna 9");
}

void TestCodepage1252::characters()
{
    QFETCH(QByteArray, byte);
    QFETCH(QString, zeichen);
    QCOMPARE(Codepage1252::toUnicode(byte), zeichen);
    QCOMPARE(Codepage1252::fromUnicode(zeichen), byte);
}

void TestCodepage1252::everyByteRoundTrips()
{
    QByteArray alle;
    for (int b = 0; b < 256; ++b) {
        alle.append(char(b));
    }
    const QString text = Codepage1252::toUnicode(alle);
    QCOMPARE(text.size(), 256);
    QCOMPARE(Codepage1252::fromUnicode(text), alle);
}

void TestCodepage1252::byteAsTheSystemReadsIt_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<bool>("unused");
    for (int byte = 0; byte < 256; ++byte) {
        if (std::find(unusedBytes.begin(), unusedBytes.end(), byte) == unusedBytes.end()) {
            QTest::addRow("0x%02X", byte) << byte << false;
        }
    }
    for (const int byte : unusedBytes) {
        QTest::addRow("0x%02X, unused", byte) << byte << true;
    }
}

// Every byte as the system's own table reads it (glibc's, or Windows'), both
// ways. The unused bytes, which glibc refuses, stand for the C1 control of the
// same value and back, as Windows reads them.
void TestCodepage1252::byteAsTheSystemReadsIt()
{
    QFETCH(int, byte);
    QFETCH(bool, unused);
    const QByteArray one(1, char(byte));
    const std::optional<QString> system = systemCharacter(byte);
    const QString expected = unused ? QString(QChar(byte)) : system.value_or(QString());
#ifdef Q_OS_WIN
    QCOMPARE(system, std::optional<QString>(expected));
#else
    QCOMPARE(system.has_value(), !unused);
#endif
    QCOMPARE(Codepage1252::toUnicode(one), expected);
    QCOMPARE(Codepage1252::fromUnicode(expected), one);
}

void TestCodepage1252::missingCharactersBecomeQuestionMarks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Greek") << QStringLiteral("\u03A9x") << QByteArray("?x");
    // Two UTF-16 units, one character: one place of the list.
    QTest::newRow("emoji") << QStringLiteral("A\U0001F600b") << QByteArray("A?b");
    QTest::newRow("two emoji") << QStringLiteral("\U0001F600\U0001F431") << QByteArray("??");
    // Halves of a pair on their own are characters of their own.
    QTest::newRow("lone high surrogate") << QString(QChar(0xD83D)) + u'x' << QByteArray("?x");
    QTest::newRow("lone low surrogate") << u'x' + QString(QChar(0xDE00)) << QByteArray("x?");
    QTest::newRow("low before high")
        << QString(QChar(0xDE00)) + QString(QChar(0xD83D)) << QByteArray("??");
}

void TestCodepage1252::missingCharactersBecomeQuestionMarks()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Codepage1252::fromUnicode(text), bytes);
}

QTEST_GUILESS_MAIN(TestCodepage1252)
#include "tst_codepage1252.moc"
