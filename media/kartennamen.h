// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

class Kartensatz;

// The sets of pictures the game carries: its own pictures, shapes in strong
// colours, and the numbers 1 to 14.
enum class Eingebaut { Bilder, Formen, Zahlen };

// What the cards are called for a player who cannot see them.
namespace Kartennamen {

// The word for picture 1..14 of the game's own pictures, one a small child
// knows: "Sonne", "Apfel"; of the other sets "roter Kreis", "7".
QString eingebaut(int bild, Eingebaut satz = Eingebaut::Bilder);

// The name of picture 1..14 of the deal in the set the cards show now: the
// game's own word, or the name an imported picture brought.
QString bildname(int bild);

// The set whose names bildname() gives; the window that deals from it sets it
// and takes it back (nullptr: the game's own pictures).
void setzeKartensatz(const Kartensatz* satz);

// The name a screen reader reads for the card in slot 1..28: "Karte 5, verdeckt"
// while it shows its back (`gezeigt` 0), "Karte 5: Sonne" face up, "Karte 5:
// Sonne, gefunden" once its pair is found, "Karte 5: Sonne, ausgewählt" when
// the open board has it picked. A card face down says nothing of its picture.
QString ansage(int slot, int gezeigt, bool gefunden, bool gewaehlt = false);

} // namespace Kartennamen
