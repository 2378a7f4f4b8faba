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

const Kartensatz* s_kartensatz = nullptr;

} // namespace

void Kartennamen::setzeKartensatz(const Kartensatz* satz)
{
    s_kartensatz = satz;
}

QString Kartennamen::bildname(int bild)
{
    return s_kartensatz ? s_kartensatz->kartenname(bild) : eingebaut(bild);
}

QString Kartennamen::eingebaut(int bild)
{
    if (bild < 1 || bild > static_cast<int>(Namen.size())) {
        return {};
    }
    return QString::fromUtf8(Namen[bild - 1]);
}

QString Kartennamen::ansage(int slot, int gezeigt, bool gefunden, bool gewaehlt)
{
    const QString karte = QStringLiteral("Karte %1").arg(slot);
    const QString bild = bildname(gezeigt);
    if (bild.isEmpty()) {
        return karte + QStringLiteral(", verdeckt");
    }
    const QString zustand = gefunden   ? QStringLiteral(", gefunden")
                            : gewaehlt ? QStringLiteral(", ausgewählt")
                                       : QString();
    return karte + QStringLiteral(": ") + bild + zustand;
}
