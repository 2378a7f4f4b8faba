// SPDX-License-Identifier: GPL-2.0-or-later
// New game: whatever game is under way, paused or finished, is dropped.
#include "shell/tmemory1.h"

#include "media/ansagetexte.h"
#include "shell/ansage.h"

void Tmemory1::BtneuClick()
{
    // The cue is heard to its end before the new deal shows.
    if (!knopfdruckAnnehmen(Ton::Neu, 3000)) {
        return;
    }
    neuAusteilen();
    neuesSpielAnsagen();
}
