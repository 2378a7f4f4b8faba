// SPDX-License-Identifier: GPL-2.0-or-later
#include "media/kartennamen.h"

#include "media/kartensatz.h"

#include <array>

namespace {

// In the order of the pictures "1Bild" ... "14Bild".
const std::array<const char*, 14> Namen = {
    "Sonne", "Blume", "Haus", "Baum",       "Fisch",       "Auto",       "Apfel",
    "Stern", "Herz",  "Boot", "Luftballon", "Marienkäfer", "Regenbogen", "Drachen",
};

// Borrowed, not owned: the set must outlive its use here, until another or nullptr is set.
const Kartensatz* s_kartensatz = nullptr;

// In the order of "Formen1Bild" ... "Formen14Bild" (tools/make_sets.py).
const std::array<const char*, 14> Formen = {
    "roter Kreis",  "gelbes Quadrat",   "blaues Dreieck", "grüner Stern", "rosa Herz",
    "orange Raute", "lila Sechseck",    "gelber Mond",    "weißes Kreuz", "türkiser Ring",
    "roter Pfeil",  "blauer Halbkreis", "grünes Achteck", "weiße Wolke",
};

} // namespace

void Kartennamen::setzeKartensatz(const Kartensatz* satz)
{
    s_kartensatz = satz;
}

QString Kartennamen::bildname(int bild)
{
    // A built-in Kartensatz comes back to eingebaut() with its own kind; an imported one first
    // turns the deal's number into the set's.
    return s_kartensatz ? s_kartensatz->kartenname(bild) : eingebaut(bild);
}

QString Kartennamen::eingebaut(int bild, Eingebaut satz)
{
    // Checked before the switch, so that numbers too are limited to 1..14 and both tables are
    // indexed within their 14 entries.
    if (bild < 1 || bild > static_cast<int>(Namen.size())) {
        return {};
    }
    switch (satz) {
    case Eingebaut::Formen:
        return QString::fromUtf8(Formen[bild - 1]);
    case Eingebaut::Zahlen:
        // The number itself: the voice speaks it from its clips for numbers.
        return QString::number(bild);
    // Leaves the switch for the table below; with no default, a compiler can warn when a new kind
    // is not handled.
    case Eingebaut::Bilder:
        break;
    }
    return QString::fromUtf8(Namen[bild - 1]);
}

QString Kartennamen::ansage(int slot, int gezeigt, bool gefunden, bool gewaehlt)
{
    const QString karte = QStringLiteral("Karte %1").arg(slot);
    const QString bild = bildname(gezeigt);
    // A covered card has `gezeigt` 0, for which either kind of set gives an empty name.
    if (bild.isEmpty()) {
        return karte + QStringLiteral(", verdeckt");
    }
    // Found wins over picked when both are set.
    const QString zustand = gefunden   ? QStringLiteral(", gefunden")
                            : gewaehlt ? QStringLiteral(", ausgewählt")
                                       : QString();
    // Stimme::gesprochen() finds a card's name by the ": " before it and the punctuation or end
    // after it, so this shape must stay in step with it.
    return karte + QStringLiteral(": ") + bild + zustand;
}
