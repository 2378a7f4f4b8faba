// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/mischen.h"

#include "game/spieltisch.h"
#include "game/spielzustand.h"

#include <QDateTime>

#include <random>

namespace {

// Holds the one seed source of the process, built on first use; it starts empty, which makes
// mischen fall back on the clock.
std::function<int()>& saatquelle()
{
    static std::function<int()> quelle;
    return quelle;
}

} // namespace

namespace Regeln {

int tageszeitMillisekunden()
{
    return QDateTime::currentDateTimeUtc().time().msecsSinceStartOfDay();
}

void setzeSaatquelle(std::function<int()> quelle)
{
    saatquelle() = std::move(quelle);
}

void mischen(Spielzustand& z, Spieltisch& tisch)
{
    // Equal seeds give equal deals, since the generator is made anew for each one.
    const int saat = saatquelle() ? saatquelle()() : tageszeitMillisekunden();
    std::mt19937 zufall(static_cast<std::mt19937::result_type>(saat));
    // Slot 0 is drawn too and thrown back, like every taken slot.
    std::uniform_int_distribution<int> ziehung(0, Kartenanzahl);

    z.spielzuege = 0;
    z.spielzuegetext = "0";
    tisch.spielzuegeZeigen();
    z.paare = 0;
    tisch.uhrStoppen();
    z.sekunden = 0;
    z.sekundentext = "0";
    tisch.sekundenZeigen();
    tisch.ergebnisVerbergen();

    // 0 marks a free slot for the draw below. With the entries of the last game still in place it
    // could find none free and would never end.
    z.karten.fill(0);
    for (int bild = 1; bild <= Paaranzahl; ++bild) {
        for (int karte = 0; karte < 2; ++karte) {
            int x = 0;
            // Draws from 0..28 until a free slot turns up. 28 cards meet 28 slots, so one is left
            // even for the last card.
            do {
                x = ziehung(zufall);
            } while (x == 0 || z.karten[x] != 0);
            z.karten[x] = static_cast<std::uint8_t>(bild);
        }
    }
}

} // namespace Regeln
