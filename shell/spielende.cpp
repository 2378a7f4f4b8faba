// SPDX-License-Identifier: GPL-2.0-or-later
// The game clock and the end of a game.
#include "shell/tmemory1.h"

#include "bestlist/bestenspeicher.h"
#include "bestlist/rangliste.h"
#include "game/punkte.h"
#include "platform/codepage1252.h"
#include "platform/panel.h"
#include "platform/rotolabel.h"
#include "platform/textlabel.h"

#include <QLineEdit>
#include <QTimer>

void Tmemory1::Timer1Timer()
{
    Regeln::uhrTick(m_zustand, *this);
}

// In the click that found the fourteenth pair. The list is saved before the
// name is asked for, so a game that ends here keeps its place with a blank name.
void Tmemory1::spielende()
{
    tonvorbereiten(QStringLiteral("Fertig"));
    if (m_zustand.tonan != 0) {
        tonspielen(QStringLiteral("Fertig"));
    }
    uhrStoppen();
    Regeln::endpunkteFestlegen(m_zustand);
    m_zustand.platz = 0;
    LbPunkte2->setCaption(Codepage1252::toUnicode(m_zustand.punktetext));
    Rangliste::einordnen(m_zustand, *this);
    Bestenspeicher::speichernNachRangfolge(m_zustand, *this);
    Labelpause->hide();
    Panel1->show();
    if (m_zustand.platz > 0) {
        Panel2->show();
        Memo1->clear();
        Memo1->setFocus();
    }
}
