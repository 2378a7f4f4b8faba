// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/attrappen.h"

#include "game/spielzustand.h"

#include <QCoreApplication>

#include <utility>

void Tischattrappe::schritt(const QString& was)
{
    if (was == scheitertBei) {
        throw Fehlschlag();
    }
    schritte.append(was);
}

void Tischattrappe::uhrStarten()
{
    schritt(QStringLiteral("uhrStarten"));
    // Set only after schritt() returns, so a step made to fail leaves the flag as it was.
    uhr = true;
}

void Tischattrappe::uhrStoppen()
{
    schritt(QStringLiteral("uhrStoppen"));
    uhr = false;
}

bool Tischattrappe::tonan() const
{
    return m_zustand.tonan != 0;
}

bool Tischattrappe::tonvorbereiten(Ton ton)
{
    schritt(QStringLiteral("tonvorbereiten ") + tonname(ton));
    return true;
}

void Tischattrappe::tonspielen(Ton ton)
{
    schritt(QStringLiteral("tonspielen ") + tonname(ton));
}

void Tischattrappe::aufdecken(int slot)
{
    schritt(QStringLiteral("aufdecken %1").arg(slot));
}

void Tischattrappe::zurueckdrehen()
{
    // The slots are read from the state at the time of the call: feld1 3 and feld2 8 give
    // "zurueckdrehen 3 8".
    schritt(QStringLiteral("zurueckdrehen %1 %2").arg(m_zustand.feld1).arg(m_zustand.feld2));
}

void Tischattrappe::zudecken()
{
    schritt(QStringLiteral("zudecken"));
}

void Tischattrappe::alleAufdecken()
{
    schritt(QStringLiteral("alleAufdecken"));
}

void Tischattrappe::markieren(int slot)
{
    schritt(QStringLiteral("markieren %1").arg(slot));
}

void Tischattrappe::paarAbsetzen()
{
    schritt(QStringLiteral("paarAbsetzen %1 %2").arg(m_zustand.feld1).arg(m_zustand.feld2));
}

void Tischattrappe::losgehen()
{
    schritt(QStringLiteral("losgehen"));
}

void Tischattrappe::spielzuegeZeigen()
{
    schritt(QStringLiteral("spielzuegeZeigen ") + QString::fromLatin1(m_zustand.spielzuegetext));
}

void Tischattrappe::sekundenZeigen()
{
    schritt(QStringLiteral("sekundenZeigen ") + QString::fromLatin1(m_zustand.sekundentext));
}

void Tischattrappe::ergebnisVerbergen()
{
    schritt(QStringLiteral("ergebnisVerbergen"));
}

void Tischattrappe::spielende()
{
    schritt(QStringLiteral("spielende"));
}

void Uhrattrappe::vorstellen(qint64 ms)
{
    const qint64 ziel = zeit + ms;
    // A ring may set the alarm again: from 100000, an alarm renewed every 40 ms rings at 100040
    // and 100080 during vorstellen(100).
    while (m_faellig && *m_faellig <= ziel) {
        // Emptied before ring(), so that an alarm set while ringing is kept.
        zeit = *std::exchange(m_faellig, std::nullopt);
        ring();
    }
    zeit = ziel;
}

bool Uhrattrappe::klingeln()
{
    if (!m_faellig) {
        return false;
    }
    zeit = *std::exchange(m_faellig, std::nullopt);
    ring();
    return true;
}

void Uhrattrappe::ablaufen()
{
    // Bounded: a scan that rings for ever would hang the test, not fail it.
    for (int i = 0; i < 1000; ++i) {
        // Pending events go first, as they may set or stop the alarm.
        QCoreApplication::processEvents();
        if (!klingeln()) {
            return;
        }
    }
}
