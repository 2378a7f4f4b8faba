// SPDX-License-Identifier: GPL-2.0-or-later
// The deal the game makes from a seed, for end-to-end tests that start the
// real program at a fixed time of day: prints the pictures in slot order, 28
// of them on the full board, twice PAIRS on a smaller one.
// Usage: geber MILLISECONDS_SINCE_MIDNIGHT [PAIRS]
#include "game/mischen.h"
#include "game/spielzustand.h"
#include "tests/attrappen.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    const int paare = argc == 3 ? std::atoi(argv[2]) : Paaranzahl;
    if ((argc != 2 && argc != 3) || !Brett::gibtEs(paare)) {
        std::fputs("usage: geber MILLISECONDS_SINCE_MIDNIGHT [PAIRS]\n", stderr);
        return 2;
    }
    const int saat = std::atoi(argv[1]);
    Regeln::setzeSaatquelle([saat] { return saat; });
    Spielzustand zustand;
    zustand.brett = Brett(paare);
    Tischattrappe tisch(zustand);
    Regeln::mischen(zustand, tisch);
    const int karten = zustand.brett.karten();
    for (int s = 1; s <= karten; ++s) {
        std::printf("%d%c", zustand.karten[s], s < karten ? ' ' : '\n');
    }
    return 0;
}
