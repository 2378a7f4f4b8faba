// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/partner.h"

#include "game/spielzustand.h"

#include <algorithm>

// Picks the computer's card from a table of pictures seen so far, which gesehen fills and
// vergessen empties. Each call of waehlen rolls once whether that memory counts, then looks for a
// known twin or pair through zwilling and otherwise falls back to zufallskarte. Rolls and random
// cards come from the one generator that vergessen seeds.
Partner::Partner(int staerke) : m_staerke(std::clamp(staerke, 1, 3)) {}

int Partner::erinnerung(int staerke)
{
    switch (staerke) {
    case 1:
        return 10;
    case 2:
        return 50;
    default:
        return 100;
    }
}

void Partner::vergessen(int saat)
{
    m_gesehen.fill(0);
    m_zufall.seed(static_cast<std::mt19937::result_type>(saat));
}

void Partner::gesehen(int slot, int bild)
{
    if (slot > 0 && slot < static_cast<int>(m_gesehen.size())) {
        m_gesehen[slot] = bild;
    }
}

bool Partner::erinnert()
{
    std::uniform_int_distribution<int> wurf(0, 99);
    // At skill 2 the rolls 0..49 pass and 50..99 fail; at skill 3 each roll passes but still takes
    // a number from the generator.
    return wurf(m_zufall) < erinnerung(m_staerke);
}

// Compares the picture remembered at s with the real one at `slot`, so `slot` itself need not have
// been seen; 0 means no twin is known.
int Partner::zwilling(const Spielzustand& z, int slot) const
{
    for (int s = 1; s <= z.brett.karten(); ++s) {
        if (s != slot && z.karten[s] < Gefunden && m_gesehen[s] != 0 &&
            m_gesehen[s] == z.karten[slot]) {
            return s;
        }
    }
    return 0;
}

int Partner::zufallskarte(const Spielzustand& z, int ausser, bool ungesehen)
{
    QList<int> frei;
    QList<int> neu;
    for (int s = 1; s <= z.brett.karten(); ++s) {
        if (s != ausser && z.karten[s] < Gefunden) {
            frei.append(s);
            if (m_gesehen[s] == 0) {
                neu.append(s);
            }
        }
    }
    const QList<int>& wahl = ungesehen && !neu.isEmpty() ? neu : frei;
    if (wahl.isEmpty()) {
        return 0;
    }
    std::uniform_int_distribution<qsizetype> ziehung(0, wahl.size() - 1);
    return wahl.at(ziehung(m_zufall));
}

int Partner::waehlen(const Spielzustand& z)
{
    const bool erinnern = erinnert();
    if (z.aufgedeckt == 1) {
        if (erinnern) {
            if (const int s = zwilling(z, z.feld1)) {
                return s;
            }
        }
        return zufallskarte(z, z.feld1, erinnern);
    }
    if (erinnern) {
        for (int s = 1; s <= z.brett.karten(); ++s) {
            if (z.karten[s] < Gefunden && m_gesehen[s] != 0 && zwilling(z, s) != 0) {
                return s;
            }
        }
    }
    return zufallskarte(z, 0, erinnern);
}
