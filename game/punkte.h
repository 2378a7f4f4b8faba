// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

struct Spielzustand;
class Spieltisch;

namespace Regeln {

// Whether the game clock may run: not in a game without points, and not while
// the cards lie open for a first look, which is not play yet.
bool uhrZaehlt(const Spielzustand& zustand);

// One tick of the game clock: a second more on the clock, ten points less.
// It has no bound and does not look at the game; it counts while the clock runs.
void uhrTick(Spielzustand& zustand, Spieltisch& tisch);

// The final score of a finished game: never below 0, and as text right-aligned
// in four characters ("   0", "  50", " 990", "8600").
void endpunkteFestlegen(Spielzustand& zustand);

} // namespace Regeln
