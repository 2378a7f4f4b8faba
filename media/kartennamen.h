// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// What the cards are called for a player who cannot see them.
namespace Kartennamen {

// The word for picture 1..14, one a small child knows: "Sonne", "Apfel".
QString bildname(int bild);

// The name a screen reader reads for the card in slot 1..28: "Karte 5, verdeckt"
// while it shows its back (`gezeigt` 0), "Karte 5: Sonne" face up, "Karte 5:
// Sonne, gefunden" once its pair is found, "Karte 5: Sonne, ausgewählt" when
// the open board has it picked. A card face down says nothing of its picture.
QString ansage(int slot, int gezeigt, bool gefunden, bool gewaehlt = false);

} // namespace Kartennamen
