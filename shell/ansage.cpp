// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/ansage.h"

// Announcements leave as a signal; an empty text emits nothing.
void Ansage::sagen(const QString& text, Anlass anlass)
{
    if (!text.isEmpty()) {
        Q_EMIT gesagt(text, anlass);
    }
}

int Ansage::sprechdauer(const QString& text) const
{
    // Calling an empty std::function would throw, hence the check.
    return m_sprechdauer ? m_sprechdauer(text) : 0;
}

void Ansage::setSprechdauer(std::function<int(const QString&)> dauer)
{
    m_sprechdauer = std::move(dauer);
}
