// SPDX-License-Identifier: GPL-2.0-or-later
// Keys, pause, the End button and the link. Each situation is read from the
// controls: sound device from LabelTon, pause allowed from Labelpause, name
// entry from Panel2, End button and link active from the End button itself.
#include "shell/tmemory1.h"

#include "platform/blockingwait.h"
#include "platform/colors.h"
#include "platform/morphbutton.h"
#include "platform/panel.h"
#include "platform/rotolabel.h"
#include "platform/shellopen.h"
#include "platform/textlabel.h"

#include <QKeyEvent>
#include <QTimer>
#include <QUrl>

namespace {
const QUrl Herstellerseite(QStringLiteral("https://www.rezuvadavazez.de/"));
const QColor LinkInRuhe = storedColor(13369344);
const QColor LinkUnterMaus = storedColor(8388608);
} // namespace

// Only the exact lower-case letters count; they go on into the name box too.
void Tmemory1::FormKeyPress(char c)
{
    if (c == 't' && !LabelTon->isHidden()) {
        if (m_zustand.tonan != 0) {
            m_zustand.tonan = 0;
            LabelTon->setCaption(QStringLiteral("Ton ein = Taste \" t \""));
        } else {
            m_zustand.tonan = -1;
            LabelTon->setCaption(QStringLiteral("Ton aus = Taste \" t \""));
        }
    }
    if (Labelpause->isHidden()) {
        return;
    }
    if (c == 'p') {
        Panel1->show();
        uhrStoppen();
        Labelpause->setCaption(QStringLiteral("Weiter = Taste \" w \""));
        LbPunkte1->hide();
        LbPunkte2->hide();
    }
    if (c == 'w') {
        Panel1->hide();
        uhrStarten();
        Labelpause->setCaption(QStringLiteral("Pause = Taste \" p \""));
        LbPunkte1->show();
        LbPunkte2->show();
    }
}

void Tmemory1::FormKeyDown(QKeyEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier) || event->key() != Qt::Key_A) {
        return;
    }
    if (!BSMorphButton1->isHidden()) {
        BSMorphButton1->hide();
        LabelEnde->setCaption(QStringLiteral("Button Ende einblenden = Taste \"str + a\""));
    } else {
        BSMorphButton1->show();
        LabelEnde->setCaption(QStringLiteral("Button Ende ausblenden = Taste \"str + a\""));
    }
}

void Tmemory1::beenden()
{
    if (!Panel2->isHidden()) {
        return; // the finished game waits for its player's name
    }
    tonvorbereiten(QStringLiteral("Ende"));
    if (m_zustand.tonan != 0) {
        tonspielen(QStringLiteral("Ende"));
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
    Label1->setFontColor(LinkUnterMaus);
}

void Tmemory1::SpielflaecheMouseMove()
{
    Label1->setFontColor(LinkInRuhe);
}

void Tmemory1::FormMouseMove()
{
    Label1->setFontColor(LinkInRuhe);
}
