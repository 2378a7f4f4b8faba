// SPDX-License-Identifier: GPL-2.0-or-later
// New game: whatever game is under way, paused or finished, is dropped.
#include "shell/tmemory1.h"

#include "media/ansagetexte.h"
#include "platform/controls/panel.h"
#include "platform/controls/rotolabel.h"
#include "platform/controls/textlabel.h"
#include "shell/ansage.h"
#include "shell/hinweise.h"

void Tmemory1::BtneuClick()
{
    // The cue is heard to its end before the new deal shows.
    if (!knopfdruckAnnehmen(Ton::Neu, 3000)) {
        return;
    }
    neuAusteilen();
    m_ansage->sagen(Ansagetexte::neuesSpiel());
}

// What a new game undoes of the last one: the pause and the end hid the hints
// and points, the end left the overlay; then a fresh deal, all cards down.
void Tmemory1::neuAusteilen()
{
    Labelpause->setCaption(Hinweis::Pause);
    Labelpause->show();
    LbPunkte1->show();
    LbPunkte2->show();
    m_zustand.punkte = Startpunkte;
    mischen();
    zudecken();
    zugZuruecksetzen(m_zustand);
}
