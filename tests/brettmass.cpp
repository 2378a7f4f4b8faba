// SPDX-License-Identifier: GPL-2.0-or-later
// The board's geometry for the tests that look at the real program's screen,
// so that they take it from the game itself: prints "ROWS COLUMNS" on the
// first line, then one line "LEFT TOP SIDE" per slot in slot order, in
// pixels from the board's top-left corner.
// Usage: brettmass PAIRS
#include "game/brett.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    const int paare = argc == 2 ? std::atoi(argv[1]) : 0;
    if (!Brett::gibtEs(paare)) {
        std::fputs("usage: brettmass PAIRS (2, 3, 4, 6, 8, 10, 12 or 14)\n", stderr);
        return 2;
    }
    const Brett brett(paare);
    std::printf("%d %d\n", brett.reihen(), brett.spalten());
    for (int s = 1; s <= brett.karten(); ++s) {
        const QRect r = brett.rechteck(s);
        std::printf("%d %d %d\n", r.left(), r.top(), r.width());
    }
    return 0;
}
