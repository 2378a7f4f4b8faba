// SPDX-License-Identifier: GPL-2.0-or-later
// One switch: the board scans itself when the player asks for it at the start.
#include "shell/tmemory1.h"

#include "platform/controls/morphbutton.h"
#include "platform/controls/panel.h"
#include "platform/system/alarm.h"
#include "shell/ersterblick.h"
#include "shell/scanner.h"

void Tmemory1::scannen(int schrittMs, std::unique_ptr<Alarm> uhr)
{
    m_scanner.reset();
    m_scanner =
        std::make_unique<Scanner>(bedienelemente(), m_zustand, *m_kartenbilder, m_hervorhebung,
                                  m_ansage, schrittMs, uhr ? std::move(uhr) : makeSystemAlarm());
    // The scan's switch must not get ahead of the press that ends a first look.
    if (m_zustand.ersterBlick) {
        m_ersterBlick->wachen();
    }
    // A scan made in the partner's turn waits for the child's.
    partnerAnstossen();
}
