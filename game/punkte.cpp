// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/punkte.h"

#include "game/spieltisch.h"
#include "game/spielzustand.h"

namespace Regeln {

// Ties the score to the clock: uhrTick may take the running score below zero, and
// endpunkteFestlegen lifts it to 0 before it makes the text.
bool uhrZaehlt(const Spielzustand& z)
{
    return !ohneWertung(z) && !z.ersterBlick;
}

void uhrTick(Spielzustand& z, Spieltisch& tisch)
{
    ++z.sekunden;
    z.sekundentext = QByteArray::number(z.sekunden);
    tisch.sekundenZeigen();
    z.punkte -= 10;
}

void endpunkteFestlegen(Spielzustand& z)
{
    if (z.punkte < 0) {
        z.punkte = 0;
    }
    z.punktetext = QByteArray::number(z.punkte).rightJustified(4, ' ');
}

} // namespace Regeln
