// SPDX-License-Identifier: GPL-2.0-or-later
// Playing with the eyes: the pointer resting on a control clicks it.
#include "shell/tmemory1.h"

#include "platform/controls/cursortable.h"
#include "platform/controls/morphbutton.h"
#include "platform/controls/panel.h"
#include "platform/controls/picturebox.h"
#include "platform/system/alarm.h"
#include "shell/verweilen.h"

#include <QCursor>

void Tmemory1::verweilen(int dauerMs, std::unique_ptr<Alarm> uhr)
{
    m_verweilen.reset();
    m_verweilen = std::make_unique<Verweilen>(
        bedienelemente(), dauerMs, uhr ? std::move(uhr) : makeSystemAlarm(), m_hervorhebung,
        m_ansage, [this](QWidget* control) { return verweilbar(control); },
        [this](QWidget* control) {
            if (const auto* karte = qobject_cast<const PictureBox*>(control)) {
                return karteUnterDemRing(karte->tag());
            }
            return control->accessibleName();
        });
}

void Tmemory1::verweilenAus()
{
    m_verweilen.reset();
}

// A card that a click would turn or pick, every button that is shown. The
// first card of a move is taken already; a mismatch still face up goes down
// with the next click, which may be on one of its own two cards.
bool Tmemory1::verweilbar(QWidget* control) const
{
    const auto* karte = qobject_cast<const PictureBox*>(control);
    if (!karte) {
        return true;
    }
    const int s = karte->tag();
    // While the partner plays its turn, the cards are its alone.
    if (partnerSpielt() || !Panel1->isHidden() || s < 1 || s > m_zustand.brett.karten() ||
        m_zustand.karten[s] >= Gefunden) {
        return false;
    }
    if (m_zustand.legeart == Legeart::Offen) {
        return markiert() != s;
    }
    return m_zustand.aufgedeckt != 1 || m_zustand.feld1 != s;
}

void Tmemory1::zeigerVerbergen(bool verbergen)
{
    // The cards carry the hand of their own, so each is told too.
    const QCursor zeiger =
        verbergen ? QCursor(Qt::BlankCursor) : CursorTable::get(TBSMorphButton::HandCursor);
    for (PictureBox* karte : Image) {
        karte->setCursor(zeiger);
    }
    if (verbergen) {
        Spielflaeche->setCursor(Qt::BlankCursor);
    } else {
        Spielflaeche->unsetCursor();
    }
}
