// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

// Whole files in and out, for fixtures.
inline QByteArray dateiLesen(const QString& pfad)
{
    QFile datei(pfad);
    // A file that cannot be opened reads as empty, so the caller cannot tell it from one without
    // content.
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

inline void dateiSchreiben(const QString& pfad, const QByteArray& daten)
{
    QFile datei(pfad);
    // A failed check marks the test failed but returns only from this helper.
    QVERIFY(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(datei.write(daten), daten.size());
}
