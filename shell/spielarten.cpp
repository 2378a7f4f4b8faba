// SPDX-License-Identifier: GPL-2.0-or-later
// The ways to play beside memory itself: cards lying open to match what one
// sees, a first look at every card before they turn, and a game without clock,
// points and best list. The rules are the game's; here the board shows them.
#include "shell/tmemory1.h"

#include "game/auslegen.h"
#include "game/partner.h"
#include "media/ansagetexte.h"
#include "platform/controls/panel.h"
#include "platform/controls/rotolabel.h"
#include "platform/controls/textlabel.h"
#include "shell/ansage.h"
#include "shell/ersterblick.h"
#include "shell/hinweise.h"
#include "shell/kartenmarken.h"

void Tmemory1::kartenLegen(Legeart legeart)
{
    if (legeart == m_zustand.legeart) {
        return;
    }
    m_zustand.legeart = legeart;
    nachWahlAusteilen();
}

void Tmemory1::ohnePunkte(bool ohne)
{
    if (ohne == m_zustand.ohnePunkte) {
        return;
    }
    m_zustand.ohnePunkte = ohne;
    punkteanzeigeEinrichten();
    nachWahlAusteilen();
}

// A new choice deals at once, without the New button's cue and wait. A
// finished game that waits for its player's name is left to it: the next
// New game deals as chosen.
void Tmemory1::nachWahlAusteilen()
{
    if (!Panel2->isHidden()) {
        return;
    }
    neuAusteilen();
    // Not before the window is there: a choice made at the start is no news.
    if (isVisible()) {
        neuesSpielAnsagen();
    }
}

// A fresh game after the New button's cue, or after a new choice.
void Tmemory1::neuAusteilen()
{
    Labelpause->setCaption(Hinweis::Pause);
    Labelpause->show();
    gesamtpunkteZeigen();
    m_zustand.punkte = Startpunkte;
    // Before the cards are laid: a first look is seen by the partner too.
    partnerVergessen();
    mischen();
    auslegen();
    zugZuruecksetzen(m_zustand);
    partnerAnstossen();
}

// In every deal, where the cards would all be covered.
void Tmemory1::auslegen()
{
    Regeln::auslegen(m_zustand, *this);
    if (m_zustand.ersterBlick) {
        m_ersterBlick->wachen();
    }
}

void Tmemory1::alleAufdecken()
{
    m_kartenmarken->aufheben();
    for (int s = 1; s <= m_zustand.brett.karten(); ++s) {
        m_kartenbilder->aufdecken(s, m_zustand.karten[s]);
        if (m_partner) {
            m_partner->gesehen(s, m_zustand.karten[s]);
        }
    }
    kartenAnsagen();
}

void Tmemory1::ersterBlickBeenden()
{
    Regeln::ersterBlickBeenden(m_zustand, *this);
}

void Tmemory1::losgehen()
{
    m_ersterBlick->ruhen();
    m_ansage->sagen(Ansagetexte::losGehts());
    partnerAnstossen();
}

// The card is told as a card turned face up is.
void Tmemory1::markieren(int s)
{
    m_kartenmarken->markieren(s);
    if (s) {
        m_umgedreht = s;
    }
}

void Tmemory1::paarAbsetzen()
{
    m_kartenmarken->absetzen(m_zustand.feld1);
    m_kartenmarken->absetzen(m_zustand.feld2);
    m_umgedreht = m_zustand.feld2;
}

int Tmemory1::markiert() const
{
    return m_kartenmarken->markiert();
}

bool Tmemory1::abgesetzt(int s) const
{
    return m_kartenmarken->abgesetzt(s);
}

// Without points the overlay shows the moves alone: no time, no total, no list.
void Tmemory1::punkteanzeigeEinrichten()
{
    const bool zeigen = !ohneWertung(m_zustand);
    for (TXRVRotoLabel* label : {Lbspielzeit, Lbspielzeit1, XRVRotoLabel1}) {
        label->setVisible(zeigen);
    }
    for (int k = 0; k < Bestentafel::Plaetze; ++k) {
        namen[k]->setVisible(zeigen);
        Punkte[k]->setVisible(zeigen);
    }
    gesamtpunkteZeigen();
}

void Tmemory1::gesamtpunkteZeigen()
{
    LbPunkte1->setVisible(!ohneWertung(m_zustand));
    LbPunkte2->setVisible(!ohneWertung(m_zustand));
}

// The end of a game without points: it is done, and that is all there is to it.
void Tmemory1::geschafftZeigen()
{
    Labelpause->hide();
    LbGeschafft->show();
    Panel1->show();
    zugAnsagen();
    m_ansage->sagen(Ansagetexte::geschafft(m_zustand.spielzuege));
}
