// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/mischen.h"

#include "game/spieltisch.h"
#include "game/spielzustand.h"

#include <QDateTime>
#include <QList>

#include <algorithm>
#include <array>
#include <random>

namespace {

// Holds the one seed source of the process, built on first use; it starts empty, which makes
// mischen fall back on the clock.
std::function<int()>& saatquelle()
{
    static std::function<int()> quelle;
    return quelle;
}

// The pictures of a deal in ascending order: all of them when the board has
// as many pairs as there are pictures, else as many as it has pairs, drawn
// at random.
QList<int> bilderWaehlen(int paare, int bilder, std::mt19937& zufall)
{
    std::array<bool, Paaranzahl + 1> gewaehlt{};
    if (paare >= bilder) {
        std::fill(gewaehlt.begin(), gewaehlt.begin() + bilder + 1, true);
    } else {
        std::uniform_int_distribution<int> ziehung(1, bilder);
        for (int n = 0; n < paare; ++n) {
            int bild = 0;
            do {
                bild = ziehung(zufall);
            } while (gewaehlt[bild]);
            gewaehlt[bild] = true;
        }
    }
    QList<int> gezogen;
    for (int bild = 1; bild <= bilder; ++bild) {
        if (gewaehlt[bild]) {
            gezogen.append(bild);
        }
    }
    return gezogen;
}

} // namespace

namespace Regeln {

int tageszeitMillisekunden()
{
    return QDateTime::currentDateTimeUtc().time().msecsSinceStartOfDay();
}

int saatZiehen()
{
    return saatquelle() ? saatquelle()() : tageszeitMillisekunden();
}

void setzeSaatquelle(std::function<int()> quelle)
{
    saatquelle() = std::move(quelle);
}

void mischen(Spielzustand& z, Spieltisch& tisch)
{
    const int saat = saatZiehen();
    std::mt19937 zufall(static_cast<std::mt19937::result_type>(saat));
    const int paare = z.brett.paare();
    // Slot 0 is drawn too and thrown back, like every taken slot.
    std::uniform_int_distribution<int> ziehung(0, z.brett.karten());

    z.spielzuege = 0;
    z.spielzuegetext = "0";
    tisch.spielzuegeZeigen();
    z.paare = 0;
    z.runde.neuesSpiel();
    tisch.spielerZeigen();
    tisch.uhrStoppen();
    z.sekunden = 0;
    z.sekundentext = "0";
    tisch.sekundenZeigen();
    tisch.ergebnisVerbergen();

    z.karten.fill(0);
    for (const int bild : bilderWaehlen(paare, std::clamp(z.bilder, 1, Paaranzahl), zufall)) {
        for (int karte = 0; karte < 2; ++karte) {
            int x = 0;
            do {
                x = ziehung(zufall);
            } while (x == 0 || z.karten[x] != 0);
            z.karten[x] = static_cast<std::uint8_t>(bild);
        }
    }
}

} // namespace Regeln
