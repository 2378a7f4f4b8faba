// SPDX-License-Identifier: GPL-2.0-or-later
#include "media/ansagetexte.h"

#include "media/kartennamen.h"

// Puts the sentences together from fixed phrases and the values passed in; nothing is stored.
// Longer sentences are built on shorter ones: paarGefunden extends karteOffen, which extends
// karte, and ergebnis starts with geschafft. A change to a short phrase therefore also changes
// each sentence built on it.
QString Ansagetexte::karte(int slot)
{
    return QStringLiteral("Karte %1").arg(slot);
}

QString Ansagetexte::karteOffen(int slot, int bild)
{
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

QString Ansagetexte::neuesSpiel(bool ersterBlick)
{
    const QString satz = QStringLiteral("Neues Spiel");
    // The short phrase has no full stop of its own, so the addition brings it along.
    return ersterBlick ? satz + QStringLiteral(". Schau dir alle Karten an") : satz;
}

QString Ansagetexte::losGehts()
{
    return QStringLiteral("Alle Karten umgedreht. Jetzt geht es los");
}

QString Ansagetexte::geschafft(int spielzuege)
{
    return QStringLiteral("Geschafft! %1 Züge").arg(spielzuege);
}

QString Ansagetexte::ergebnis(int spielzuege, int sekunden, int punkte, int platz)
{
    // geschafft ends without punctuation so that this text can go on with a comma; the blank after
    // "Punkte." parts it from the place.
    const QString satz = geschafft(spielzuege) +
                         QStringLiteral(", %1 Sekunden, %2 Punkte. ").arg(sekunden).arg(punkte);
    return satz + (platz > 0 ? QStringLiteral("Platz %1").arg(platz)
                             : QStringLiteral("Nicht in der Bestenliste"));
}

QString Ansagetexte::dran(const QString& name)
{
    return QStringLiteral("Jetzt ist %1 dran").arg(name);
}

QString Ansagetexte::spielerPaare(const QString& name, int paare)
{
    // Exactly 1 takes the singular; 0 gives "0 Paare".
    return paare == 1 ? QStringLiteral("%1: 1 Paar").arg(name)
                      : QStringLiteral("%1: %2 Paare").arg(name).arg(paare);
}

QString Ansagetexte::gewonnen(const QString& name)
{
    return QStringLiteral("%1 hat gewonnen").arg(name);
}

QString Ansagetexte::unentschieden()
{
    return QStringLiteral("Unentschieden");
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
