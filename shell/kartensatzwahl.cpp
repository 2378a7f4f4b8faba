// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/tmemory1.h"

#include "game/brett.h"
#include "media/bildersets/bilderimport.h"
#include "media/kartennamen.h"
#include "media/kartensatz.h"

#include <algorithm>

void Tmemory1::kartensatzWaehlen(const Kartensatz& satz)
{
    *m_kartensatz = satz;
    m_zustand.bilder = m_kartensatz->bilder();
    const int paare = Brett::hoechstens(std::min(m_zustand.brett.paare(), m_zustand.bilder));
    // The board's change deals anew; one of the same size deals here.
    if (paare != m_zustand.brett.paare()) {
        brettWaehlen(paare);
    } else {
        neuAusteilen();
    }
    kartenAnsagen();
}

QStringList Tmemory1::eigeneBilder(const QString& ordner)
{
    Einfuhr einfuhr = Bilderimport::holen(ordner);
    if (einfuhr.set) {
        kartensatzWaehlen(Kartensatz(std::move(*einfuhr.set)));
    }
    return einfuhr.meldungen;
}
