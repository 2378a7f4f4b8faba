// SPDX-License-Identifier: GPL-2.0-or-later
// The End button and the link under it. Both are active only while the End
// button shows; name entry (Panel2) holds the End button back.
#include "shell/tmemory1.h"

#include "platform/controls/morphbutton.h"
#include "platform/controls/panel.h"
#include "platform/controls/textlabel.h"
#include "platform/system/shellopen.h"
#include "shell/farben.h"
#include "shell/herstellerseite.h"

void Tmemory1::beenden()
{
    // The cue is heard to its end before the window goes.
    if (!knopfdruckAnnehmen(Ton::Ende, 2000)) {
        return;
    }
    close();
}

void Tmemory1::Label1Click()
{
    if (!BSMorphButton1->isHidden()) {
        ShellOpen::open(Herstellerseite);
    }
}

void Tmemory1::Label1MouseMove()
{
    Label1->setFontColor(Farbe::LinkUnterMaus);
}

// On the bare board or the window around it.
void Tmemory1::mausNebenLink()
{
    Label1->setFontColor(Farbe::Link);
}
