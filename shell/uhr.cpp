// SPDX-License-Identifier: GPL-2.0-or-later
// The game clock: Timer1 and its tick.
#include "shell/tmemory1.h"

#include "game/punkte.h"

#include <QTimer>

void Tmemory1::Timer1Timer()
{
    Regeln::uhrTick(m_zustand, *this);
}

bool Tmemory1::uhrLaeuft() const
{
    return Timer1->isActive();
}

// Like switching a timer on: a running clock goes on, a stopped one starts a
// fresh period, so its first tick comes a whole second later. A game without
// points and a first look at the cards have no clock to start.
void Tmemory1::uhrStarten()
{
    if (!Timer1->isActive() && Regeln::uhrZaehlt(m_zustand)) {
        Timer1->start();
    }
}

void Tmemory1::uhrStoppen()
{
    Timer1->stop();
}
