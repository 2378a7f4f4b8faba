// SPDX-License-Identifier: GPL-2.0-or-later
// Reading aloud with the game's own voice, for a child who cannot read the
// labels and has no screen reader. It says what a screen reader is told, and
// where the ring or the scan stands.
#include "shell/tmemory1.h"

#include "media/stimme.h"
#include "platform/system/alarm.h"
#include "shell/ansage.h"

#include <utility>

void Tmemory1::vorlesenEinschalten(std::unique_ptr<Alarm> uhr)
{
    if (m_stimme) {
        return;
    }
    m_stimme = new Stimme(std::move(uhr), this);
    eigeneStimmen();
    connect(m_ansage, &Ansage::gesagt, m_stimme,
            [stimme = m_stimme, ansage = m_ansage](const QString& text, Ansage::Anlass anlass) {
                stimme->sprechen(ansage->fuerDieStimme(text), anlass == Ansage::Anlass::Ring
                                                                  ? Stimme::Art::Schritt
                                                                  : Stimme::Art::Ereignis);
            });
    // The scan stays on each step until what happened and its name have been said.
    m_ansage->setSprechdauer([stimme = m_stimme, ansage = m_ansage](const QString& text) {
        return stimme->bisGesagt(ansage->fuerDieStimme(text));
    });
    ausspracheEinrichten();
}

void Tmemory1::vorlesenAusschalten()
{
    delete std::exchange(m_stimme, nullptr);
    m_ansage->setSprechdauer({});
}
