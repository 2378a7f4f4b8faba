// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/brett.h"

#include <algorithm>

namespace {

struct Form
{
    int paare;
    int reihen;
    int spalten;
};

// Never more than four rows: a row is a scan step, and the full board has four.
constexpr std::array<Form, 8> Formen = {{
    {2, 2, 2},
    {3, 2, 3},
    {4, 2, 4},
    {6, 3, 4},
    {8, 4, 4},
    {10, 4, 5},
    {12, 4, 6},
    {14, 4, 7},
}};

// The full board's cards are 108 pixels with gaps of 5; smaller boards keep
// that proportion, rounded to whole pixels.
constexpr int Vollseite = 108;
constexpr int Vollabstand = 5;

int abstandZu(int seite)
{
    return (seite * Vollabstand + Vollseite / 2) / Vollseite;
}

int laenge(int anzahl, int seite)
{
    return anzahl * seite + (anzahl - 1) * abstandZu(seite);
}

} // namespace

int Brett::hoechstens(int paare)
{
    int groesse = Groessen.front();
    for (const int g : Groessen) {
        if (g <= paare) {
            groesse = g;
        }
    }
    return groesse;
}

bool Brett::gibtEs(int paare)
{
    return std::find(Groessen.begin(), Groessen.end(), paare) != Groessen.end();
}

Brett::Brett(int paare)
{
    const auto* form = std::find_if(Formen.begin(), Formen.end(),
                                    [paare](const Form& f) { return f.paare == paare; });
    if (form == Formen.end()) {
        form = &Formen.back();
    }
    m_paare = form->paare;
    m_reihen = form->reihen;
    m_spalten = form->spalten;

    // As large as the card area allows, square; the grid is centred in it.
    const QRect flaeche = Kartenflaeche;
    int seite = std::min(flaeche.width() / m_spalten, flaeche.height() / m_reihen);
    while (laenge(m_spalten, seite) > flaeche.width() ||
           laenge(m_reihen, seite) > flaeche.height()) {
        --seite;
    }
    m_seite = seite;
    m_abstand = abstandZu(seite);
    m_ursprung = {flaeche.left() + (flaeche.width() - laenge(m_spalten, seite)) / 2,
                  flaeche.top() + (flaeche.height() - laenge(m_reihen, seite)) / 2};
}

int Brett::slot(int reihe, int spalte) const
{
    if (reihe < 1 || reihe > m_reihen || spalte < 1 || spalte > m_spalten) {
        return 0;
    }
    return (reihe - 1) * m_spalten + spalte;
}

int Brett::reihe(int slot) const
{
    return (slot - 1) / m_spalten + 1;
}

int Brett::spalte(int slot) const
{
    return (slot - 1) % m_spalten + 1;
}

QRect Brett::rechteck(int slot) const
{
    if (slot < 1 || slot > karten()) {
        return {};
    }
    const int schritt = m_seite + m_abstand;
    return {m_ursprung.x() + schritt * (spalte(slot) - 1),
            m_ursprung.y() + schritt * (reihe(slot) - 1), m_seite, m_seite};
}
