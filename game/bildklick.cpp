// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/bildklick.h"

#include "game/spieltisch.h"
#include "game/spielzustand.h"

namespace Regeln {

namespace {

void zweiteKarte(Spielzustand& z, Spieltisch& tisch, int s)
{
    z.feld2 = s;
    z.wert2 = z.karten[s];
    z.aufgedeckt = 2;

    ++z.spielzuege;
    z.spielzuegetext = QByteArray::number(z.spielzuege);
    tisch.spielzuegeZeigen();

    if (z.wert1 != z.wert2) {
        return; // a mismatch stays face up until the next click
    }
    // The last pair is announced by the end of the game instead.
    tisch.tonanfordern(Ton::Richtig, z.paare < z.brett.paare() - 1);
    z.karten[z.feld1] = Gefunden;
    z.karten[z.feld2] = Gefunden;
    ++z.paare;
    z.punkte -= 100;
    if (z.paare == z.brett.paare()) {
        tisch.spielende();
    }
}

} // namespace

void bildklick(Spielzustand& z, Spieltisch& tisch, int s)
{
    if (!tisch.uhrLaeuft()) {
        tisch.uhrStarten();
    }
    tisch.tonanfordern(Ton::Klick);
    if (z.karten[s] >= Gefunden) {
        return;
    }
    if (z.aufgedeckt == 2) {
        // After a pair its slots and pictures stay as they are.
        z.aufgedeckt = 0;
        if (z.wert1 != z.wert2) {
            tisch.zurueckdrehen();
            zugZuruecksetzen(z);
        }
    }
    tisch.aufdecken(s);

    if (z.aufgedeckt == 0) {
        z.feld1 = s;
        z.wert1 = z.karten[s];
        z.aufgedeckt = 1;
    } else if (z.aufgedeckt == 1 && z.feld1 != s) {
        zweiteKarte(z, tisch, s);
    }
}

} // namespace Regeln
