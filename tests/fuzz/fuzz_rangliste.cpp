// SPDX-License-Identifier: GPL-2.0-or-later
// The points captions of the best list, as an edited store can leave them,
// read by the ranking's rule and ranked against a score.
#include "bestlist/bestentafel.h"
#include "bestlist/rangliste.h"
#include "game/spielzustand.h"
#include "tests/fuzz/check.h"

#include <QByteArray>
#include <QList>

#include <array>
#include <cstdint>

namespace {

class Tafel : public Bestentafel
{
public:
    QByteArray name(int platz) const override { return namen.at(platz - 1); }
    void setzeName(int platz, const QByteArray& name) override { namen[platz - 1] = name; }
    QByteArray punkte(int platz) const override { return punkteliste.at(platz - 1); }
    void setzePunkte(int platz, const QByteArray& punkte) override
    {
        punkteliste[platz - 1] = punkte;
    }

    std::array<QByteArray, Plaetze> namen;
    std::array<QByteArray, Plaetze> punkteliste;
};

// The caption of a number as the game writes it: right-aligned in four.
QByteArray caption(int zahl)
{
    return QByteArray::number(zahl).rightJustified(Bestentafel::Punktebreite, ' ');
}

void captionRule(const QByteArray& text)
{
    const int wert = Rangliste::punktewert(text);
    // Blanks in front change nothing; what follows the digits changes nothing
    // unless the sign counted.
    FUZZ_CHECK(Rangliste::punktewert(QByteArray("   ") + text) == wert);
    if (wert > 0) {
        FUZZ_CHECK(Rangliste::punktewert(text + " 9") == wert);
    }
    // The list's own captions read back as their numbers.
    const int zahl = static_cast<int>(qChecksum(text) % 10000);
    FUZZ_CHECK(Rangliste::punktewert(caption(zahl)) == zahl);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // Seven captions and a score, separated by line ends.
    const QList<QByteArray> teile = bytes.split('\n');
    for (const QByteArray& teil : teile) {
        captionRule(teil);
    }

    Tafel tafel;
    for (int k = 1; k <= Bestentafel::Plaetze; ++k) {
        tafel.setzeName(k, QByteArray::number(k).rightJustified(Bestentafel::Namensbreite, '_'));
        tafel.setzePunkte(k, k < teile.size() ? teile.at(k) : QByteArray());
    }
    const Tafel vorher = tafel;
    Spielzustand z;
    // The game end clamps the score at 0.
    z.punkte = std::max(0, Rangliste::punktewert(teile.at(0).left(Bestentafel::Punktebreite)));
    z.punktetext = caption(z.punkte);
    z.platz = 0;
    Rangliste::einordnen(z, tafel);

    FUZZ_CHECK(z.platz >= 0 && z.platz <= Bestentafel::Plaetze);
    const int gewonnen = z.platz == 0 ? Bestentafel::Plaetze + 1 : z.platz;
    for (int k = 1; k < gewonnen; ++k) {
        // Above the place won: not beaten, and left as it was.
        FUZZ_CHECK(Rangliste::punktewert(vorher.punkte(k)) >= z.punkte);
        FUZZ_CHECK(tafel.punkte(k) == vorher.punkte(k) && tafel.name(k) == vorher.name(k));
    }
    if (z.platz == 0) {
        return 0;
    }
    FUZZ_CHECK(Rangliste::punktewert(vorher.punkte(z.platz)) < z.punkte);
    FUZZ_CHECK(tafel.punkte(z.platz) == z.punktetext);
    FUZZ_CHECK(tafel.name(z.platz) == QByteArray(Bestentafel::Namensbreite, ' '));
    for (int k = z.platz + 1; k <= Bestentafel::Plaetze; ++k) {
        // Below it: everything one place down, the last place dropped.
        FUZZ_CHECK(tafel.punkte(k) == vorher.punkte(k - 1) && tafel.name(k) == vorher.name(k - 1));
    }
    return 0;
}
