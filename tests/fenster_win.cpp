// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/fenster.h"

#include "platform/store/codepage1252.h"

#include <QList>
#include <QRegularExpression>
#include <QTest>

#include <string>

#include <windows.h>

namespace {

const wchar_t* const Schluessel = L"Software\\Rezuvadavazez";

} // namespace

// The best list lives in the user's registry, which outlives the test: each
// test starts without the key and leaves none behind.
void Testumgebung::speicherLeeren()
{
    RegDeleteTreeW(HKEY_CURRENT_USER, Schluessel);
    RegDeleteKeyW(HKEY_CURRENT_USER, Schluessel);
}

bool Testumgebung::speicherVorhanden() const
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, Schluessel, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

// The lines are written as regedit would import them: texts as REG_SZ in
// UTF-16, so that they read the same on every code page, dwords as REG_DWORD
// and hex bytes as REG_BINARY.
void Testumgebung::speicherAnlegen(const QByteArray& werte)
{
    HKEY key = nullptr;
    QCOMPARE(RegCreateKeyExW(HKEY_CURRENT_USER, Schluessel, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                             nullptr),
             LONG(ERROR_SUCCESS));
    static const QRegularExpression text(QStringLiteral("^\"([^\"]*)\"=\"(.*)\"$"));
    static const QRegularExpression dword(QStringLiteral("^\"([^\"]*)\"=dword:([0-9a-fA-F]{8})$"));
    static const QRegularExpression binaer(QStringLiteral("^\"([^\"]*)\"=hex:([0-9a-fA-F,]*)$"));
    for (const QByteArray& zeile : werte.split('\n')) {
        const QString z = Codepage1252::toUnicode(zeile.trimmed());
        if (z.isEmpty()) {
            continue;
        }
        LONG ergebnis = ERROR_INVALID_DATA;
        if (const auto m = text.match(z); m.hasMatch()) {
            const std::wstring name = m.captured(1).toStdWString();
            const std::wstring daten = m.captured(2).toStdWString();
            ergebnis = RegSetValueExW(key, name.c_str(), 0, REG_SZ,
                                      reinterpret_cast<const BYTE*>(daten.c_str()),
                                      DWORD((daten.size() + 1) * sizeof(wchar_t)));
        } else if (const auto d = dword.match(z); d.hasMatch()) {
            const std::wstring name = d.captured(1).toStdWString();
            const DWORD wert = d.captured(2).toUInt(nullptr, 16);
            ergebnis = RegSetValueExW(key, name.c_str(), 0, REG_DWORD,
                                      reinterpret_cast<const BYTE*>(&wert), sizeof(wert));
        } else if (const auto b = binaer.match(z); b.hasMatch()) {
            const std::wstring name = b.captured(1).toStdWString();
            const QByteArray daten = QByteArray::fromHex(b.captured(2).remove(u',').toLatin1());
            ergebnis = RegSetValueExW(key, name.c_str(), 0, REG_BINARY,
                                      reinterpret_cast<const BYTE*>(daten.constData()),
                                      DWORD(daten.size()));
        }
        QVERIFY2(ergebnis == ERROR_SUCCESS, zeile.constData());
    }
    RegCloseKey(key);
}

bool Testumgebung::speicherIstDatei()
{
    return false;
}
