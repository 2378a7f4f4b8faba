// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/tmemory1.h"

#include "game/brett.h"
#include "media/bildersets/bilderimport.h"
#include "media/kartennamen.h"
#include "media/kartensatz.h"
#include "media/stimme.h"
#include "platform/system/errors.h"
#include "platform/system/logcategories.h"
#include "shell/bilderwahl.h"
#include "shell/bilderzeile.h"
#include "shell/einstellungsseite.h"

#include <algorithm>

void Tmemory1::kartensatzWaehlen(const Kartensatz& satz)
{
    *m_kartensatz = satz;
    m_zustand.bilder = m_kartensatz->bilder();
    eigeneStimmen();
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

// At the start, before the first deal: the set a parent chose, on a board it fills.
void Tmemory1::kartensatzEinstellen()
{
    *m_kartensatz = Bilderwahl::satz(Bilderwahl::gespeichert());
    m_zustand.bilder = m_kartensatz->bilder();
    eigeneStimmen();
    const int paare = Brett::hoechstens(std::min(m_zustand.brett.paare(), m_zustand.bilder));
    if (paare != m_zustand.brett.paare()) {
        m_zustand.brett = Brett(paare);
        kartenAnordnen();
    }
}

// The set chosen on the page holds from the next deal on, and is stored;
// whether it is another than before.
bool Tmemory1::bilderUebernehmen(std::optional<ERegistryException>& nichtGespeichert)
{
    const QString gewaehlt = m_seite->bilder()->gewaehlt();
    if (gewaehlt.isEmpty() || gewaehlt == m_kartensatz->name()) {
        return false;
    }
    *m_kartensatz = Bilderwahl::satz(gewaehlt);
    m_zustand.bilder = m_kartensatz->bilder();
    eigeneStimmen();
    try {
        Bilderwahl::speichern(gewaehlt);
    } catch (const ERegistryException& fehler) {
        qCInfo(lcStore, "%s; the pictures hold for this run only", fehler.what());
        if (!nichtGespeichert) {
            nichtGespeichert = fehler;
        }
    }
    return true;
}

// The reading voice speaks an imported set's names from the set's own clips.
void Tmemory1::eigeneStimmen()
{
    if (!m_stimme) {
        return;
    }
    QStringList namen;
    QStringList dateien;
    if (const std::optional<Bilderset>& set = m_kartensatz->set()) {
        for (int bild = 1; bild <= set->bilder(); ++bild) {
            namen << set->kartenname(bild);
            dateien << set->stimmdatei(bild);
        }
    }
    m_stimme->eigeneNamen(namen, dateien);
}
