// SPDX-License-Identifier: GPL-2.0-or-later
#include "media/ansagetexte.h"

#include "media/kartennamen.h"

// Builds the German phrases from fixed words and the numbers passed in, without looking at the
// game state. The card phrases grow out of each other: paarGefunden extends karteOffen, which
// extends karte, so a change here shows in all three.
QString Ansagetexte::karte(int slot)
{
    return QStringLiteral("Karte %1").arg(slot);
}

QString Ansagetexte::karteOffen(int slot, int bild)
{
    // A picture number outside 1..14 has an empty name, and the phrase then ends after the colon.
    return karte(slot) + QStringLiteral(": ") + Kartennamen::bildname(bild);
}

QString Ansagetexte::paarGefunden(int slot, int bild)
{
    return karteOffen(slot, bild) + QStringLiteral(". Paar gefunden");
}

QString Ansagetexte::pause()
{
    return QStringLiteral("Pause. Weiter mit der Taste w");
}

QString Ansagetexte::weiter()
{
    return QStringLiteral("Weiter");
}

QString Ansagetexte::neuesSpiel()
{
    return QStringLiteral("Neues Spiel");
}

QString Ansagetexte::ergebnis(int spielzuege, int sekunden, int punkte, int platz)
{
    // Each arg fills the lowest marker left, so the calls must keep the order moves, seconds,
    // points.
    const QString satz = QStringLiteral("Geschafft! %1 Züge, %2 Sekunden, %3 Punkte. ")
                             .arg(spielzuege)
                             .arg(sekunden)
                             .arg(punkte);
    return satz + (platz > 0 ? QStringLiteral("Platz %1").arg(platz)
                             : QStringLiteral("Nicht in der Bestenliste"));
}

QString Ansagetexte::namensfrage()
{
    return QStringLiteral("Bitte Name eingeben:");
}

QString Ansagetexte::reihe(int reihe)
{
    return QStringLiteral("Reihe %1").arg(reihe);
}

QString Ansagetexte::knoepfe()
{
    return QStringLiteral("Knöpfe");
}
