// SPDX-License-Identifier: GPL-2.0-or-later
#include "bestlist/rangliste.h"

#include "bestlist/bestentafel.h"
#include "game/spielzustand.h"

#include <algorithm>
#include <limits>

namespace {

// Gives -1 for a character that is no digit in this base; punktewert takes that as the end of the
// number.
int ziffer(char c, int basis)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (basis == 16 && c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (basis == 16 && c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

namespace Rangliste {

int punktewert(const QByteArray& caption)
{
    qsizetype i = 0;
    while (i < caption.size() && caption.at(i) == ' ') {
        ++i;
    }
    int basis = 10;
    bool minus = false;
    // The bounds check comes first, so a caption of just "0" can be asked for the character behind
    // it.
    const auto ist = [&](qsizetype at, std::initializer_list<char> zeichen) {
        return at < caption.size() &&
               std::find(zeichen.begin(), zeichen.end(), caption.at(at)) != zeichen.end();
    };
    if (ist(i, {'$', 'x', 'X'})) {
        basis = 16;
        i += 1;
    } else if (ist(i, {'0'}) && ist(i + 1, {'x', 'X'})) {
        basis = 16;
        i += 2;
    } else if (ist(i, {'-', '+'})) {
        minus = caption.at(i) == '-';
        i += 1;
    }
    // A caption of the list has four characters; a longer one from an edited
    // store must not overflow.
    constexpr qint64 grenze = std::numeric_limits<int>::max();
    qint64 wert = 0;
    for (; i < caption.size(); ++i) {
        const int z = ziffer(caption.at(i), basis);
        if (z < 0) {
            // Leaves without applying the sign: "-5" gives -5, but "-5 " gives 5.
            return static_cast<int>(wert);
        }
        // Capped after every digit, so the next multiplication starts from an int-sized value and
        // stays within 64 bits.
        wert = std::min(wert * basis + z, grenze);
    }
    return static_cast<int>(minus ? -wert : wert);
}

void einordnen(Spielzustand& z, Bestentafel& tafel)
{
    int k = 1;
    // An equal score goes below the older one: against 900, 800, 700 a new 800 takes place 3.
    while (k <= Bestentafel::Plaetze && punktewert(tafel.punkte(k)) >= z.punkte) {
        ++k;
    }
    if (k > Bestentafel::Plaetze) {
        return;
    }
    // From the bottom up, so each place is copied before it is overwritten: for k = 5, 6 goes to
    // 7, then 5 to 6. The old place 7 drops out.
    for (int j = Bestentafel::Plaetze - 1; j >= k; --j) {
        tafel.setzeName(j + 1, tafel.name(j));
        tafel.setzePunkte(j + 1, tafel.punkte(j));
    }
    // Taken as it stands, so endpunkteFestlegen must have run first.
    tafel.setzePunkte(k, z.punktetext);
    tafel.setzeName(k, QByteArray(Bestentafel::Namensbreite, ' '));
    z.platz = k;
}

} // namespace Rangliste
