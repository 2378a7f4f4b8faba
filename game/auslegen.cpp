// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/auslegen.h"

#include "game/spieltisch.h"
#include "game/spielzustand.h"

namespace Regeln {

void auslegen(Spielzustand& z, Spieltisch& tisch)
{
    // The face-down branch never sets this, so a first look left over from the last deal would
    // swallow the new game's first click.
    z.ersterBlick = false;
    tisch.markieren(0);
    if (z.legeart == Legeart::Verdeckt) {
        tisch.zudecken();
    } else {
        tisch.alleAufdecken();
        z.ersterBlick = z.legeart == Legeart::ErstZeigen;
    }
}

bool ersterBlickBeenden(Spielzustand& z, Spieltisch& tisch)
{
    if (!z.ersterBlick) {
        return false;
    }
    // With the flag down, the next call returns false and bildklick plays the click as a move.
    z.ersterBlick = false;
    tisch.zudecken();
    tisch.losgehen();
    return true;
}

} // namespace Regeln
