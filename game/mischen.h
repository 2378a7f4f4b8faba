// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <functional>

struct Spielzustand;
class Spieltisch;

namespace Regeln {

// The deal: counters and their labels reset, clock stopped, result overlay
// hidden, the board's pairs spread at random over its slots (on the full
// board fourteen pairs over 28 slots).
void mischen(Spielzustand& zustand, Spieltisch& tisch);

// Milliseconds since midnight, UTC: the seed of every deal.
int tageszeitMillisekunden();

// The seed of a deal, or of anything else left to chance in it.
int saatZiehen();

// Tests fix the seed; an empty function restores the clock.
void setzeSaatquelle(std::function<int()> quelle);

} // namespace Regeln
