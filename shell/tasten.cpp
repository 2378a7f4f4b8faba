// SPDX-License-Identifier: GPL-2.0-or-later
// The keys: sound on and off, pause and resume, the End button shown and hidden.
// Each situation is read from the controls: sound device from LabelTon, pause
// allowed from Labelpause.
#include "shell/tmemory1.h"

#include "media/ansagetexte.h"
#include "platform/controls/morphbutton.h"
#include "platform/controls/panel.h"
#include "platform/controls/rotolabel.h"
#include "platform/controls/textlabel.h"
#include "shell/ansage.h"
#include "shell/hinweise.h"

#include <QKeyEvent>

// Only the exact lower-case letters count; they go on into the name box too.
void Tmemory1::FormKeyPress(char c)
{
    if (c == 't' && !LabelTon->isHidden()) {
        if (m_zustand.tonan != 0) {
            m_zustand.tonan = 0;
            LabelTon->setCaption(Hinweis::TonEin);
        } else {
            m_zustand.tonan = -1;
            LabelTon->setCaption(Hinweis::TonAus);
        }
    }
    if (Labelpause->isHidden()) {
        return;
    }
    if (c == 'p') {
        Panel1->show();
        uhrStoppen();
        Labelpause->setCaption(Hinweis::Weiter);
        LbPunkte1->hide();
        LbPunkte2->hide();
        m_ansage->sagen(Ansagetexte::pause());
        partnerAnstossen();
    }
    if (c == 'w') {
        Panel1->hide();
        uhrStarten();
        Labelpause->setCaption(Hinweis::Pause);
        gesamtpunkteZeigen();
        m_ansage->sagen(Ansagetexte::weiter());
        partnerAnstossen();
    }
}

void Tmemory1::FormKeyDown(QKeyEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier) || event->key() != Qt::Key_A) {
        return;
    }
    if (!BSMorphButton1->isHidden()) {
        BSMorphButton1->hide();
        LabelEnde->setCaption(Hinweis::EndeEinblenden);
    } else {
        BSMorphButton1->show();
        LabelEnde->setCaption(Hinweis::EndeAusblenden);
    }
}
