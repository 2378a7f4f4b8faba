// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/bildklick.h"

#include "game/auslegen.h"
#include "game/spieltisch.h"
#include "game/spielzustand.h"

namespace Regeln {

namespace {

// In a game of turns, a mismatch ends the player's turn.
void weitergeben(Spielzustand& z, Spieltisch& tisch)
{
    if (z.runde.mehrere()) {
        z.runde.weitergeben();
        tisch.spielerWechsel();
    }
}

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
    z.runde.paarGefunden();
    tisch.spielerZeigen();
    z.punkte -= 100;
    if (z.legeart == Legeart::Offen) {
        // Face up like every other card, a found pair must look found.
        tisch.markieren(0);
        tisch.paarAbsetzen();
    }
    if (z.paare == z.brett.paare()) {
        tisch.spielende();
    }
}

// The first card of a move on the open board.
void waehlen(Spielzustand& z, Spieltisch& tisch, int s)
{
    z.feld1 = s;
    z.wert1 = z.karten[s];
    z.aufgedeckt = 1;
    tisch.markieren(s);
}

// Every card shows its face: a click picks a card, a click on its twin finds
// the pair. A click on another picture is a move too, and the child, who
// touched that card, finds it picked in the place of the first.
void offenKlick(Spielzustand& z, Spieltisch& tisch, int s)
{
    // The picked card again stays picked, as a face shown again stays up.
    if (z.aufgedeckt != 1 || z.feld1 == s) {
        waehlen(z, tisch, s);
        return;
    }
    zweiteKarte(z, tisch, s);
    if (z.wert1 == z.wert2) {
        return;
    }
    if (z.runde.mehrere()) {
        // The next player begins a move of their own: nothing stays picked.
        tisch.markieren(0);
        zugZuruecksetzen(z);
        weitergeben(z, tisch);
    } else {
        waehlen(z, tisch, s);
    }
}

} // namespace

void bildklick(Spielzustand& z, Spieltisch& tisch, int s)
{
    // The press that ends the first look only turns the cards down.
    if (ersterBlickBeenden(z, tisch)) {
        return;
    }
    if (!tisch.uhrLaeuft()) {
        tisch.uhrStarten();
    }
    tisch.tonanfordern(Ton::Klick);
    if (z.karten[s] >= Gefunden) {
        return;
    }
    if (z.legeart == Legeart::Offen) {
        offenKlick(z, tisch, s);
        return;
    }
    if (z.aufgedeckt == 2) {
        // After a pair its slots and pictures stay as they are.
        z.aufgedeckt = 0;
        if (z.wert1 != z.wert2) {
            tisch.zurueckdrehen();
            zugZuruecksetzen(z);
            // The mismatch stayed up for all to see; this card is the next player's.
            weitergeben(z, tisch);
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
