// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The store files a real regedit exported (tests/regedit/, made by make-exports.sh there), and
// texts in the encodings such files come in.
#include "platform/store/codepage1252.h"

#include <QByteArray>
#include <QFile>
#include <QString>

enum Kodierung { Ansi1252, Utf16LE, Utf8 };

inline QByteArray kodiert(const QString& text, int kodierung)
{
    switch (kodierung) {
    case Utf16LE: {
        QByteArray bytes;
        for (const QChar c : text) {
            bytes.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
        }
        return bytes;
    }
    case Utf8:
        return text.toUtf8();
    default:
        return Codepage1252::fromUnicode(text);
    }
}

const QByteArray Utf16Marke = QByteArrayLiteral("\xff\xfe");
const QByteArray Utf8Marke = QByteArrayLiteral("\xef\xbb\xbf");
const QString Kopf5 = QStringLiteral("Windows Registry Editor Version 5.00");

inline QByteArray regeditExport(const char* name)
{
    QFile datei(QStringLiteral(REGEDIT_EXPORTS "/") + QLatin1String(name));
    if (!datei.open(QIODevice::ReadOnly)) {
        qFatal("fixture %s missing", name);
    }
    return datei.readAll();
}

// What every export holds, as the program reads it: code page 1252 bytes.
const QByteArray ExportPos = R"(C:\Spiele\Mein "Memory")";
const QByteArray ExportNamen =
    QByteArray("  J\xfcrgen     Gro\xdf     \x80-Maxi  ") + QByteArray(40, '_');
const QByteArray ExportPunkte = "8510 720 650   0   0   0   0";

// A value's line in a file, as regedit writes a text, without its line end.
inline QByteArray wertzeile(const char* name, const QByteArray& text, int kodierung)
{
    QString inhalt = Codepage1252::toUnicode(text);
    inhalt.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return kodiert(QStringLiteral("\"%1\"=\"%2\"").arg(QLatin1String(name), inhalt), kodierung);
}
