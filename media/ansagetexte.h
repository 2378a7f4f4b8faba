// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// Every sentence the game says aloud or to a screen reader, in words a small
// child knows. They are made only of these phrases, the picture names of
// Kartennamen and whole numbers, so that recorded clips can speak them.
namespace Ansagetexte {

// A card under the ring or the scan while it is face down: "Karte 9".
QString karte(int slot);
// A card face up: "Karte 9: Sonne".
QString karteOffen(int slot, int bild);
// The second card of a pair: "Karte 9: Sonne. Paar gefunden".
QString paarGefunden(int slot, int bild);
QString pause();  // "Pause. Weiter mit der Taste w"
QString weiter(); // "Weiter"
// "Neues Spiel", and when its cards lie open for a first look:
// "Neues Spiel. Schau dir alle Karten an"
QString neuesSpiel(bool ersterBlick = false);
// The first look is over: "Alle Karten umgedreht. Jetzt geht es los"
QString losGehts();
// The end of a game: "Geschafft! 23 Züge, 95 Sekunden, 8950 Punkte. Platz 2"
// or "... Punkte. Nicht in der Bestenliste" when `platz` is 0.
QString ergebnis(int spielzuege, int sekunden, int punkte, int platz);
// The end of a game without points: "Geschafft! 23 Züge"
QString geschafft(int spielzuege);
// A game of turns: "Jetzt ist Ben dran"; at its end each player's pairs,
// "Lena: 5 Paare", and "Lena hat gewonnen" or "Unentschieden".
QString dran(const QString& name);
QString spielerPaare(const QString& name, int paare);
QString gewonnen(const QString& name);
QString unentschieden();
QString namensfrage(); // "Bitte Name eingeben:"
// A row of the scan: "Reihe 1" ... "Reihe 4" for the cards, "Knöpfe" for the buttons.
QString reihe(int reihe);
QString knoepfe();

} // namespace Ansagetexte
