// SPDX-License-Identifier: GPL-2.0-or-later
// The system registry behind RegistryKey on Windows, in a key of the test's own below
// HKEY_CURRENT_USER. The texts are stored as the wide functions store them, so they read the
// same under every system code page; run it under two to see that.
#include "platform/store/codepage1252.h"
#include "platform/store/registrykey.h"
#include "platform/system/errors.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QTest>

#include <windows.h>

namespace {

// Borrows the buffer of `text`, so the pointer is good only while that string lives unchanged. The
// cast works because wchar_t is 16 bits wide on Windows, and utf16() ends with a NUL.
LPCWSTR wide(const QString& text)
{
    return reinterpret_cast<LPCWSTR>(text.utf16());
}

} // namespace

// Qt Test runs init() and cleanup() round each test function and each data row, so no value is
// carried from one to the next. The tests write on one side, through RegistryKey or the raw
// handle, and mostly check on the other.
class TestRegistryKeyWin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void textsRoundTrip_data();
    void textsRoundTrip();
    void storedAsUnicode();
    void valuesOfOtherTypes_data();
    void valuesOfOtherTypes();
    void textEndsAtItsFirstNul();
    void missingAndEmptyValues();
    void missingKeyIsNotCreatedWithoutAsking();
    void writeStringsSetsEach();

private:
    // The test's key below HKEY_CURRENT_USER, without and with the trailing separator.
    QString m_key;
    // Open from init() to cleanup(). setRaw() and rawText() go through it, past RegistryKey, so a
    // mistake made alike in its reading and writing still shows.
    HKEY m_raw = nullptr;
    void setRaw(const QString& name, DWORD type, const QByteArray& data);
    QString rawText(const QString& name);
};

void TestRegistryKeyWin::init()
{
    m_key =
        QStringLiteral("Software\\ZwirbelhausTest%1").arg(QRandomGenerator::global()->generate());
    // Read and write access together, since setRaw() and rawText() share this one handle.
    QCOMPARE(RegCreateKeyExW(HKEY_CURRENT_USER, wide(m_key), 0, nullptr, REG_OPTION_NON_VOLATILE,
                             KEY_READ | KEY_WRITE, nullptr, &m_raw, nullptr),
             LONG(ERROR_SUCCESS));
}

// Closes the handle first, because Windows keeps a deleted key until its last handle is closed.
// The tree delete also takes subkeys, such as the one missingKeyIsNotCreatedWithoutAsking() makes.
void TestRegistryKeyWin::cleanup()
{
    RegCloseKey(m_raw);
    m_raw = nullptr;
    RegDeleteTreeW(HKEY_CURRENT_USER, wide(m_key));
}

// Stores exactly the bytes given and adds no NUL, so a test can store a text without one. A failed
// comparison leaves only this helper; the calling test is marked failed but runs on.
void TestRegistryKeyWin::setRaw(const QString& name, DWORD type, const QByteArray& data)
{
    QCOMPARE(RegSetValueExW(m_raw, wide(name), 0, type,
                            reinterpret_cast<const BYTE*>(data.constData()), DWORD(data.size())),
             LONG(ERROR_SUCCESS));
}

// Returns all that is stored, the closing NUL included, which is why the expected texts append
// one. A missing value or another type gives the marker text instead.
QString TestRegistryKeyWin::rawText(const QString& name)
{
    DWORD type = 0;
    DWORD size = 0;
    // Without a buffer the call reports only type and size; the second call fetches the data.
    if (RegQueryValueExW(m_raw, wide(name), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_SZ) {
        return QStringLiteral("<no text>");
    }
    QByteArray data(qsizetype(size), '\0');
    RegQueryValueExW(m_raw, wide(name), nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                     &size);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(data.constData()),
                              qsizetype(size / 2));
}

void TestRegistryKeyWin::textsRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QStringLiteral("  Anna    ");
    QTest::newRow("umlauts") << QStringLiteral("  J\u00fcrgen  ");
    QTest::newRow("sharp s") << QStringLiteral("   Wei\u00df   ");
    QTest::newRow("euro") << QStringLiteral("\u20acuro     ");
    QTest::newRow("default names") << QString(70, QLatin1Char('_'));
    QTest::newRow("points") << QStringLiteral("   0   0   0   0   0   0   0");
    QString everyCharacter;
    // Starts at 1, as a NUL would end the text early.
    for (int byte = 1; byte < 256; ++byte) {
        everyCharacter += Codepage1252::toUnicode(QByteArray(1, char(byte)));
    }
    QTest::newRow("every character of the code page") << everyCharacter;
    // One byte a character in the code page but two in the registry: 40000 bytes become 80000
    // there, before the NUL.
    QTest::newRow("long") << QString(40000, QChar(u'\u00e4'));
}

void TestRegistryKeyWin::textsRoundTrip()
{
    QFETCH(QString, text);
    const QByteArray bytes = Codepage1252::fromUnicode(text);
    RegistryKey key;
    // Opened with the trailing separator here and without it below; both must reach the same key.
    QVERIFY(key.openKey(m_key + QLatin1Char('\\'), true));
    key.writeString(QStringLiteral("topname"), bytes);
    QVERIFY(key.valueExists(QStringLiteral("topname")));
    QCOMPARE(key.readString(QStringLiteral("topname")), bytes);
    // Another accessor, as the next start of the game reads it.
    RegistryKey again;
    QVERIFY(again.openKey(m_key, false));
    QCOMPARE(again.readString(QStringLiteral("topname")), bytes);
}

void TestRegistryKeyWin::storedAsUnicode()
{
    // What regedit and the other Windows programs see: the characters, with one NUL after them.
    RegistryKey key;
    QVERIFY(key.openKey(m_key, true));
    key.writeString(QStringLiteral("topname"),
                    Codepage1252::fromUnicode(QStringLiteral("J\u00fcrgen \u20ac\u00df")));
    QCOMPARE(rawText(QStringLiteral("topname")),
             QStringLiteral("J\u00fcrgen \u20ac\u00df") + QChar(u'\0'));
    // And what they write is read in the code page: a character it lacks as "?".
    const QString written = QStringLiteral("\u00c4 \u0141") + QChar(u'\0');
    // The length is given in bytes: 4 units, the NUL among them, make 8.
    setRaw(QStringLiteral("toppk"), REG_SZ,
           QByteArray(reinterpret_cast<const char*>(written.utf16()), written.size() * 2));
    QCOMPARE(key.readString(QStringLiteral("toppk")), QByteArray("\xc4 ?"));
}

void TestRegistryKeyWin::valuesOfOtherTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("data");
    // Empty where the value must be readable, otherwise the message of the exception expected.
    QTest::addColumn<QString>("error");
    const QString wrongType = QStringLiteral("Ung\u00fcltiger Datentyp f\u00fcr 'topname'");
    // The explicit length is needed because the data holds NUL bytes, at which the one-argument
    // constructor would stop.
    QTest::newRow("REG_DWORD") << int(REG_DWORD) << QByteArray("\x07\0\0\0", 4) << wrongType;
    QTest::newRow("REG_BINARY") << int(REG_BINARY) << QByteArray("abc") << wrongType;
    QTest::newRow("REG_MULTI_SZ") << int(REG_MULTI_SZ) << QByteArray("a\0\0\0\0\0", 6) << wrongType;
    // Not expanded, read as it stands.
    QTest::newRow("REG_EXPAND_SZ")
        << int(REG_EXPAND_SZ) << QByteArray("%\0T\0E\0M\0P\0%\0\0\0", 14) << QString();
}

void TestRegistryKeyWin::valuesOfOtherTypes()
{
    QFETCH(int, type);
    QFETCH(QByteArray, data);
    QFETCH(QString, error);
    setRaw(QStringLiteral("topname"), DWORD(type), data);
    RegistryKey key;
    QVERIFY(key.openKey(m_key, false));
    // A value counts as existing whatever its type; only reading it as text can fail.
    QVERIFY(key.valueExists(QStringLiteral("topname")));
    if (error.isEmpty()) {
        QCOMPARE(key.readString(QStringLiteral("topname")), QByteArray("%TEMP%"));
        return;
    }
    try {
        key.readString(QStringLiteral("topname"));
        // Reached only if readString() did not throw; without it a missing exception would pass
        // unnoticed.
        QFAIL("no error");
    } catch (const ERegistryException& e) {
        QCOMPARE(e.message(), error);
    }
}

void TestRegistryKeyWin::textEndsAtItsFirstNul()
{
    const QString text = QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("cd");
    // Stores 5 units, 10 bytes, with the only NUL in the middle. Reading must stop there and give
    // "ab", though the stored size covers "cd" too.
    setRaw(QStringLiteral("topname"), REG_SZ,
           QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
    RegistryKey key;
    QVERIFY(key.openKey(m_key, false));
    QCOMPARE(key.readString(QStringLiteral("topname")), QByteArray("ab"));
}

// A missing value, one of zero bytes and one holding just a NUL all read as empty. Only
// valueExists() tells the missing one from the others.
void TestRegistryKeyWin::missingAndEmptyValues()
{
    setRaw(QStringLiteral("leer"), REG_SZ, QByteArray());
    setRaw(QStringLiteral("nul"), REG_SZ, QByteArray("\0\0", 2));
    RegistryKey key;
    QVERIFY(key.openKey(m_key, false));
    QVERIFY(!key.valueExists(QStringLiteral("fehlt")));
    QCOMPARE(key.readString(QStringLiteral("fehlt")), QByteArray());
    QVERIFY(key.valueExists(QStringLiteral("leer")));
    QCOMPARE(key.readString(QStringLiteral("leer")), QByteArray());
    QCOMPARE(key.readString(QStringLiteral("nul")), QByteArray());
}

void TestRegistryKeyWin::missingKeyIsNotCreatedWithoutAsking()
{
    const QString missing = m_key + QStringLiteral("\\Fehlt\\");
    RegistryKey key;
    QVERIFY(!key.openKey(missing, false));
    // After the failed open the object stays usable: queries answer as for a missing value, while
    // writing throws.
    QVERIFY(!key.valueExists(QStringLiteral("topname")));
    QCOMPARE(key.readString(QStringLiteral("topname")), QByteArray());
    try {
        key.writeString(QStringLiteral("topname"), "x");
        QFAIL("no error");
    } catch (const ERegistryException& e) {
        QCOMPARE(e.message(), QStringLiteral("Konnte Daten f\u00fcr 'topname' nicht setzen"));
    }
    // The same object can be opened again after a failure. The second call, which may not create,
    // succeeds because the first left the key behind.
    QVERIFY(key.openKey(missing, true));
    QVERIFY(key.openKey(missing, false));
}

void TestRegistryKeyWin::writeStringsSetsEach()
{
    RegistryKey key;
    QVERIFY(key.openKey(m_key, true));
    // The values go in as code page bytes and must come out as UTF-16: 0xFC is stored as U+00FC.
    // The leading spaces of "   7" are kept.
    key.writeStrings({{QStringLiteral("topname"), QByteArray("\xfc")},
                      {QStringLiteral("toppk"), QByteArray("   7")}});
    QCOMPARE(rawText(QStringLiteral("topname")), QStringLiteral("\u00fc") + QChar(u'\0'));
    QCOMPARE(rawText(QStringLiteral("toppk")), QStringLiteral("   7") + QChar(u'\0'));
}

QTEST_GUILESS_MAIN(TestRegistryKeyWin)
#include "tst_registrykey_win.moc"
