// SPDX-License-Identifier: GPL-2.0-or-later
// The board's size: where its cards lie, and a switch to another size.
#include "shell/tmemory1.h"

#include "bestlist/bestenspeicher.h"
#include "platform/controls/panel.h"
#include "platform/controls/picturebox.h"
#include "shell/hervorhebung.h"
#include "shell/scanner.h"

#include <algorithm>

// The cards of the board in their places; the full board's others are hidden.
void Tmemory1::kartenAnordnen()
{
    const Brett& brett = m_zustand.brett;
    for (PictureBox* karte : Image) {
        const int s = karte->tag();
        const bool liegt = s <= brett.karten();
        if (liegt) {
            karte->setGeometry(brett.rechteck(s));
        }
        if (karte->isHidden() == liegt) {
            karte->setHidden(!liegt);
        }
    }
}

void Tmemory1::brettWaehlen(int paare)
{
    if (!Brett::gibtEs(paare)) {
        return;
    }
    // A set of the user's own may have pictures for fewer pairs.
    paare = Brett::hoechstens(std::min(paare, m_zustand.bilder));
    // A name being entered belongs to the old board's list: it is kept as
    // typed so far, as if confirmed. When that cannot be stored, the entry
    // stays open and the board stays as it is.
    if (!Panel2->isHidden()) {
        namespeichern();
    }
    m_zustand.brett = Brett(paare);
    kartenAnordnen();
    if (QWidget* gerahmt = m_hervorhebung->element(); gerahmt && gerahmt->isHidden()) {
        gerahmt->clearFocus();
        m_hervorhebung->nachfuehren(nullptr);
    }
    m_hervorhebung->folgen();
    neuAusteilen();
    Bestenspeicher::listeLaden(m_zustand, *this);
    if (m_scanner) {
        m_scanner->vonVorn();
    }
}
