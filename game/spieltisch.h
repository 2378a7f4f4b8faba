// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "media/ton.h"

// What the rules of play need of the board they run on: the clock, the cues,
// the pictures of the cards and the labels that show the counters.
class Spieltisch
{
public:
    virtual ~Spieltisch() = default;

    virtual bool uhrLaeuft() const = 0;
    virtual void uhrStarten() = 0;
    virtual void uhrStoppen() = 0;

    // Whether sound is on.
    virtual bool tonan() const = 0;
    // Makes sure the cue's file is there; false when it cannot be had, and the
    // cue is then not played.
    virtual bool tonvorbereiten(Ton ton) = 0;
    virtual void tonspielen(Ton ton) = 0;

    // A cue request: the cue's file is made sure of whether sound is on or
    // off; the cue plays only while sound is on and the caller's own condition
    // holds. Says whether it played, for the callers that pause after it.
    bool tonanfordern(Ton ton, bool bedingung = true);

    virtual void aufdecken(int slot) = 0;
    virtual void zurueckdrehen() = 0;
    // Every card shows its back, or every card its face.
    virtual void zudecken() = 0;
    virtual void alleAufdecken() = 0;
    // On the open board: the card picked as the first of a move stands out;
    // 0 marks none.
    virtual void markieren(int slot) = 0;
    // On the open board: the pair just found (feld1, feld2) is set apart.
    virtual void paarAbsetzen() = 0;
    // The first look is over and the cards lie face down: the game begins.
    virtual void losgehen() = 0;

    // In a game of turns: the pairs each player found changed; the turn
    // passed to another player. A board without players shows neither.
    virtual void spielerZeigen() {}
    virtual void spielerWechsel() {}

    virtual void spielzuegeZeigen() = 0;
    virtual void sekundenZeigen() = 0;
    virtual void ergebnisVerbergen() = 0;
    virtual void spielende() = 0;
};
