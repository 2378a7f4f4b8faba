// SPDX-License-Identifier: GPL-2.0-or-later
// Reading aloud with the game's own voice, for a child who cannot read the
// labels and has no screen reader. It says what a screen reader is told, and
// where the ring or the scan stands.
#include "shell/tmemory1.h"

#include "media/stimme.h"
#include "shell/ansage.h"

#include <utility>

void Tmemory1::vorlesenEinschalten()
{
    if (m_stimme) {
        return;
    }
    m_stimme = new Stimme(this);
    eigeneStimmen();
    connect(m_ansage, &Ansage::gesagt, m_stimme,
            [stimme = m_stimme](const QString& text) { stimme->sprechen(text); });
    // The scan stays on each step until its name has been said.
    m_ansage->setSprechdauer(
        [stimme = m_stimme](const QString& text) { return stimme->dauer(text); });
}

void Tmemory1::vorlesenAusschalten()
{
    delete std::exchange(m_stimme, nullptr);
    m_ansage->setSprechdauer({});
}
