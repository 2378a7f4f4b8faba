// SPDX-License-Identifier: GPL-2.0-or-later
// The End button and the link under it. Both are active only while the End
// button shows; name entry (Panel2) holds the End button back.
#include "shell/tmemory1.h"

#include "platform/controls/morphbutton.h"
#include "platform/controls/panel.h"
#include "platform/controls/textlabel.h"
#include "platform/system/blockingwait.h"
#include "platform/system/shellopen.h"
#include "shell/farben.h"
#include "shell/herstellerseite.h"

void Tmemory1::beenden()
{
    if (!Panel2->isHidden()) {
        return; // the finished game waits for its player's name
    }
    if (tonanfordern(Ton::Ende)) {
        // The cue is heard to its end before the window goes.
        BlockingWait::sleep(2000);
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

void Tmemory1::SpielflaecheMouseMove()
{
    Label1->setFontColor(Farbe::Link);
}

void Tmemory1::FormMouseMove()
{
    Label1->setFontColor(Farbe::Link);
}
