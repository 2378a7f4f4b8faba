// SPDX-License-Identifier: GPL-2.0-or-later
// The deal the game makes from a seed, for end-to-end tests that start the
// real program at a fixed time of day: prints the 28 pictures in slot order.
// Usage: geber MILLISECONDS_SINCE_MIDNIGHT
#include "game/mischen.h"
#include "game/spielzustand.h"
#include "tests/attrappen.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: geber MILLISECONDS_SINCE_MIDNIGHT\n", stderr);
        return 2;
    }
    const int saat = std::atoi(argv[1]);
    Regeln::setzeSaatquelle([saat] { return saat; });
    Spielzustand zustand;
    Tischattrappe tisch(zustand);
    Regeln::mischen(zustand, tisch);
    for (int s = 1; s <= Kartenanzahl; ++s) {
        std::printf("%d%c", zustand.karten[s], s < Kartenanzahl ? ' ' : '\n');
    }
    return 0;
}
