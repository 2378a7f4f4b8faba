// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/kartenmarken.h"

#include "platform/controls/highlight.h"
#include "platform/controls/picturebox.h"
#include "shell/farben.h"

namespace {

bool gueltig(int s)
{
    return s >= 1 && s <= 28;
}

// Wide enough to see at a glance from the child's seat; inside the card, so
// that it never meets the keys' ring in the gap around it.
const Highlight::Look Gewaehlt{Farbe::Markierung, 0.1, Qt::transparent};
// A found pair steps back: its pictures pale behind a white veil, in a thin green frame.
const Highlight::Look Gefunden{Farbe::Paarrahmen, 0.05, QColor(255, 255, 255, 150)};

} // namespace

Highlight* Kartenmarken::marke(int s)
{
    Highlight*& marke = m_marken[s - 1];
    if (!marke) {
        marke = new Highlight(m_karten[s - 1]);
    }
    return marke;
}

void Kartenmarken::verbergen(int s)
{
    if (Highlight* marke = m_marken[s - 1]) {
        marke->hide();
    }
}

void Kartenmarken::markieren(int s)
{
    if (gueltig(m_markiert) && !m_abgesetzt[m_markiert - 1]) {
        verbergen(m_markiert);
    }
    m_markiert = gueltig(s) ? s : 0;
    if (m_markiert) {
        marke(m_markiert)->showLook(Gewaehlt);
    }
}

void Kartenmarken::absetzen(int s)
{
    if (!gueltig(s)) {
        return;
    }
    if (s == m_markiert) {
        m_markiert = 0;
    }
    m_abgesetzt[s - 1] = true;
    marke(s)->showLook(Gefunden);
}

bool Kartenmarken::abgesetzt(int s) const
{
    return gueltig(s) && m_abgesetzt[s - 1];
}

void Kartenmarken::aufheben()
{
    for (int s = 1; s <= 28; ++s) {
        verbergen(s);
    }
    m_abgesetzt.fill(false);
    m_markiert = 0;
}
