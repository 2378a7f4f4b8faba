// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

struct Spielzustand;
class Spieltisch;

namespace Regeln {

// Lays out the cards of a fresh deal as the game's Legeart asks: face down,
// face up for a first look, or face up for good. In a deal it takes the place
// of covering every card.
void auslegen(Spielzustand& zustand, Spieltisch& tisch);

// Ends the first look: every card face down, and the game begins. False, and
// nothing done, when no first look is under way.
bool ersterBlickBeenden(Spielzustand& zustand, Spieltisch& tisch);

} // namespace Regeln
