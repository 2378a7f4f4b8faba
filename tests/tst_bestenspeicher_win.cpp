// SPDX-License-Identifier: GPL-2.0-or-later
// The best list in the system registry of Windows: texts in code page 1252 stored as the same
// characters whatever the machine's own code page, what other programs wrote read back, values
// of the wrong type refused with their message, a missing key skipped, and a first start through
// the real window. Run under two system code pages; ZWIRBEL_ACP names the one expected.
#include "tests/fenster.h"

#include "platform/controls/rotolabel.h"
#include "platform/store/registrykey.h"
#include "platform/system/errors.h"

#include <QDir>
#include <QTest>

#include <string>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace {

const wchar_t* const Pfad = L"Software\\Rezuvadavazez";
const QString Schluessel = QStringLiteral("Software\\Rezuvadavazez\\");

void schluesselLoeschen()
{
    RegDeleteTreeW(HKEY_CURRENT_USER, Pfad);
    RegDeleteKeyW(HKEY_CURRENT_USER, Pfad);
}

bool schluesselDa()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, Pfad, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

// A value written the way any other Windows program writes it.
void systemSchreiben(const wchar_t* name, DWORD typ, const void* daten, DWORD groesse)
{
    HKEY key = nullptr;
    QCOMPARE(RegCreateKeyExW(HKEY_CURRENT_USER, Pfad, 0, nullptr, REG_OPTION_NON_VOLATILE,
                             KEY_WRITE, nullptr, &key, nullptr),
             LONG(ERROR_SUCCESS));
    const LONG result = RegSetValueExW(key, name, 0, typ, static_cast<const BYTE*>(daten), groesse);
    RegCloseKey(key);
    QCOMPARE(result, LONG(ERROR_SUCCESS));
}

void systemText(const wchar_t* name, const QString& text, DWORD typ = REG_SZ)
{
    const std::wstring daten = text.toStdWString();
    systemSchreiben(name, typ, daten.c_str(), DWORD((daten.size() + 1) * sizeof(wchar_t)));
}

// The value as Windows itself gives it to a Unicode program: the characters, whatever the
// code page of the machine.
QString systemLesen(const wchar_t* name, DWORD* typ = nullptr)
{
    DWORD art = REG_NONE;
    DWORD groesse = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, Pfad, name, RRF_RT_ANY | RRF_NOEXPAND, &art, nullptr,
                     &groesse) != ERROR_SUCCESS) {
        return QStringLiteral("<fehlt>");
    }
    std::wstring daten(groesse / sizeof(wchar_t) + 1, L'\0');
    RegGetValueW(HKEY_CURRENT_USER, Pfad, name, RRF_RT_ANY | RRF_NOEXPAND, &art, daten.data(),
                 &groesse);
    if (typ) {
        *typ = art;
    }
    return QString::fromWCharArray(daten.c_str());
}

QStringList namen(Tmemory1& fenster)
{
    QStringList result;
    for (int k = 1; k <= 7; ++k) {
        result.append(control<TXRVRotoLabel>(fenster, QStringLiteral("namen%1").arg(k))->caption());
    }
    return result;
}

} // namespace

class TestBestenspeicherWin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { schluesselLoeschen(); }
    void cleanup() { schluesselLoeschen(); }

    void systemCodePage();
    void sameCharactersOnEveryCodePage_data();
    void sameCharactersOnEveryCodePage();
    void readsWhatOthersWrote_data();
    void readsWhatOthersWrote();
    void wrongTypeIsRefused_data();
    void wrongTypeIsRefused();
    void missingKeyIsSkipped();
    void firstStartThroughTheWindow();
    void wrongTypeThroughTheWindow();
};

void TestBestenspeicherWin::systemCodePage()
{
    const QByteArray erwartet = qgetenv("ZWIRBEL_ACP");
    if (erwartet.isEmpty()) {
        QSKIP("ZWIRBEL_ACP names no code page for this run");
    }
    QCOMPARE(GetACP(), erwartet.toUInt());
}

// The bytes the game holds, and the characters Windows must hold for them: written out here,
// not taken from the program's own code page table.
void TestBestenspeicherWin::sameCharactersOnEveryCodePage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("zeichen");
    QTest::newRow("umlauts") << QByteArray("  M\xfcller  ") << QStringLiteral("  Müller  ");
    QTest::newRow("sharp s") << QByteArray("   Wei\xdf   ") << QStringLiteral("   Weiß   ");
    QTest::newRow("euro and quotes")
        << QByteArray("\x80 \x84Zo\xeb\x93 \x8a") << QStringLiteral("€ „Zoë“ Š");
    QTest::newRow("seventy characters")
        << QByteArray("  \xc4rger   ").repeated(7) << QStringLiteral("  Ärger   ").repeated(7);
    // Longer than any first guess of a buffer.
    QTest::newRow("long") << QByteArray("\xe9t\xe9").repeated(3000)
                          << QStringLiteral("été").repeated(3000);
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestBestenspeicherWin::sameCharactersOnEveryCodePage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, zeichen);
    {
        RegistryKey key;
        QVERIFY(key.openKey(Schluessel, true));
        key.writeString(QStringLiteral("topname"), bytes);
    }
    DWORD typ = REG_NONE;
    QCOMPARE(systemLesen(L"topname", &typ), zeichen);
    QCOMPARE(typ, DWORD(REG_SZ));
    RegistryKey key;
    QVERIFY(key.openKey(Schluessel, false));
    QVERIFY(key.valueExists(QStringLiteral("topname")));
    QCOMPARE(key.readString(QStringLiteral("topname")), bytes);
}

void TestBestenspeicherWin::readsWhatOthersWrote_data()
{
    QTest::addColumn<QString>("zeichen");
    QTest::addColumn<int>("typ");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("umlauts") << QStringLiteral("  Jürgen  ") << int(REG_SZ)
                             << QByteArray("  J\xfcrgen  ");
    QTest::newRow("euro") << QStringLiteral("€") << int(REG_SZ) << QByteArray("\x80");
    // Not in code page 1252: the store's character for what it cannot hold.
    QTest::newRow("cyrillic") << QStringLiteral("Юля") << int(REG_SZ) << QByteArray("???");
    QTest::newRow("expandable, not expanded")
        << QStringLiteral("%TEMP%\\ä") << int(REG_EXPAND_SZ) << QByteArray("%TEMP%\\\xe4");
}

void TestBestenspeicherWin::readsWhatOthersWrote()
{
    QFETCH(QString, zeichen);
    QFETCH(int, typ);
    QFETCH(QByteArray, bytes);
    systemText(L"topname", zeichen, DWORD(typ));
    RegistryKey key;
    QVERIFY(key.openKey(Schluessel, false));
    QCOMPARE(key.readString(QStringLiteral("topname")), bytes);
}

void TestBestenspeicherWin::wrongTypeIsRefused_data()
{
    QTest::addColumn<int>("typ");
    QTest::newRow("REG_DWORD") << int(REG_DWORD);
    QTest::newRow("REG_BINARY") << int(REG_BINARY);
    QTest::newRow("REG_MULTI_SZ") << int(REG_MULTI_SZ);
}

void TestBestenspeicherWin::wrongTypeIsRefused()
{
    QFETCH(int, typ);
    const wchar_t daten[] = L"7\0\0";
    systemSchreiben(L"toppk", DWORD(typ), daten, sizeof daten);
    RegistryKey key;
    QVERIFY(key.openKey(Schluessel, false));
    QVERIFY(key.valueExists(QStringLiteral("toppk")));
    try {
        key.readString(QStringLiteral("toppk"));
        QFAIL("a value of the wrong type was read as text");
    } catch (const ERegistryException& e) {
        QCOMPARE(e.message(), QStringLiteral("Ungültiger Datentyp für 'toppk'"));
    }
}

void TestBestenspeicherWin::missingKeyIsSkipped()
{
    RegistryKey key;
    QVERIFY(!key.openKey(Schluessel, false));
    QVERIFY(!schluesselDa());
    QVERIFY(!key.valueExists(QStringLiteral("topname")));
    QCOMPARE(key.readString(QStringLiteral("topname")), QByteArray());
    // A missing value in a key that exists reads as empty.
    QVERIFY(key.openKey(Schluessel, true));
    QVERIFY(schluesselDa());
    QVERIFY(!key.valueExists(QStringLiteral("topname")));
    QCOMPARE(key.readString(QStringLiteral("topname")), QByteArray());
}

void TestBestenspeicherWin::firstStartThroughTheWindow()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    QVERIFY(umgebung.meldungen.isEmpty());
    QCOMPARE(systemLesen(L"topname"), QString(70, QLatin1Char('_')));
    QCOMPARE(systemLesen(L"toppk"), QStringLiteral("   0").repeated(7));
    QCOMPARE(systemLesen(L"pos"), QDir::toNativeSeparators(QDir::currentPath()));
    QCOMPARE(namen(*fenster), QStringList(7, QStringLiteral("__________")));

    // A list another program left, with umlauts, shown as it is.
    fenster.reset();
    systemText(L"topname", QStringLiteral("  Jürgen     Weiß   ") + QString(50, QLatin1Char('_')));
    fenster = umgebung.fenster();
    QCOMPARE(namen(*fenster).mid(0, 3),
             (QStringList{QStringLiteral("  Jürgen  "), QStringLiteral("   Weiß   "),
                          QStringLiteral("__________")}));
}

void TestBestenspeicherWin::wrongTypeThroughTheWindow()
{
    // After the environment, which starts each test without the key.
    Testumgebung umgebung;
    const DWORD sieben = 7;
    systemSchreiben(L"topname", REG_DWORD, &sieben, sizeof sieben);
    auto fenster = umgebung.fenster();
    QCOMPARE(umgebung.meldungen.size(), 1);
    QCOMPARE(umgebung.meldungen[0].text, QStringLiteral("Ungültiger Datentyp für 'topname'."));
    QCOMPARE(umgebung.meldungen[0].caption, QStringLiteral("Zwirbelhaus"));
    QCOMPARE(umgebung.meldungen[0].icon, MessageDialog::Icon::Error);
    // The start-up ended there: the value is left as it was.
    DWORD typ = REG_NONE;
    systemLesen(L"topname", &typ);
    QCOMPARE(typ, DWORD(REG_DWORD));
}

QTEST_MAIN(TestBestenspeicherWin)
#include "tst_bestenspeicher_win.moc"
