// SPDX-License-Identifier: GPL-2.0-or-later
// New game: whatever game is under way, paused or finished, is dropped.
#include "shell/tmemory1.h"

#include "platform/controls/panel.h"
#include "platform/controls/rotolabel.h"
#include "platform/controls/textlabel.h"
#include "platform/system/blockingwait.h"
#include "shell/hinweise.h"

void Tmemory1::BtneuClick()
{
    if (!Panel2->isHidden()) {
        return; // the finished game waits for its player's name
    }
    if (tonanfordern(Ton::Neu)) {
        // The cue is heard to its end before the new deal shows.
        BlockingWait::sleep(3000);
    }
    Labelpause->setCaption(Hinweis::Pause);
    Labelpause->show();
    LbPunkte1->show();
    LbPunkte2->show();
    m_zustand.punkte = Startpunkte;
    mischen();
    zudecken();
    zugZuruecksetzen(m_zustand);
}
