// SPDX-License-Identifier: GPL-2.0-or-later
// The end of a game: final score, ranking, the best list saved, the name asked for.
#include "shell/tmemory1.h"

#include "bestlist/bestenspeicher.h"
#include "bestlist/rangliste.h"
#include "game/punkte.h"
#include "media/ansagetexte.h"
#include "platform/controls/panel.h"
#include "platform/controls/rotolabel.h"
#include "platform/controls/textlabel.h"
#include "platform/store/codepage1252.h"
#include "shell/ansage.h"

#include <QLineEdit>
#include <QTimer>

// In the click that found the fourteenth pair. The list is saved before the
// name is asked for, so a game that ends here keeps its place with a blank name.
void Tmemory1::spielende()
{
    tonanfordern(Ton::Fertig);
    uhrStoppen();
    if (m_zustand.runde.mehrere()) {
        rundeBeenden();
        return;
    }
    if (m_zustand.ohnePunkte) {
        geschafftZeigen();
        return;
    }
    Regeln::endpunkteFestlegen(m_zustand);
    m_zustand.platz = 0;
    LbPunkte2->setCaption(Codepage1252::toUnicode(m_zustand.punktetext));
    Rangliste::einordnen(m_zustand, *this);
    Bestenspeicher::speichernNachRangfolge(m_zustand, *this);
    Labelpause->hide();
    Panel1->show();
    // The pair that ended the game is heard before its result.
    zugAnsagen();
    m_ansage->sagen(Ansagetexte::ergebnis(m_zustand.spielzuege, m_zustand.sekunden,
                                          m_zustand.punkte, m_zustand.platz));
    if (m_zustand.platz > 0) {
        namensfeld()->clear();
        Panel2->show();
        Memo1->setFocus();
        m_ansage->sagen(Ansagetexte::namensfrage());
    }
}
