// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class QString;

// What the rules of play need of the board they run on: the clock, the cues,
// the pictures of the cards and the labels that show the counters.
class Spieltisch
{
public:
    virtual ~Spieltisch() = default;

    virtual bool uhrLaeuft() const = 0;
    virtual void uhrStarten() = 0;
    virtual void uhrStoppen() = 0;

    virtual void tonvorbereiten(const QString& name) = 0;
    virtual void tonspielen(const QString& name) = 0;

    virtual void aufdecken(int slot) = 0;
    virtual void zurueckdrehen() = 0;

    virtual void spielzuegeZeigen() = 0;
    virtual void sekundenZeigen() = 0;
    virtual void ergebnisVerbergen() = 0;
    virtual void spielende() = 0;
};
