// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "shell/einstellungstabelle.h"

#include <array>

// The grown-ups' choices that hold in this run: what is stored for the user
// (in the best list's key, a value of its own for each), with the start
// options over it. A stored value that is missing, damaged or out of range is
// the default, with a line on the store's log category. Nothing is written
// but what a parent chooses on the page.
class Einstellungen
{
public:
    Einstellungen();

    // Reads the stored choices; the start options then win for this run.
    void laden(const Vorgaben& startoptionen, const Namensvorgaben& namen = {});
    int wert(Wahl wahl) const { return m_werte.at(index(wahl)); }
    bool an(Wahl wahl) const { return wert(wahl) != 0; }
    // A row of the kind Namen: its names, none by default.
    QStringList namen(Wahl wahl) const
    {
        return m_namen.count(wahl) ? m_namen.at(wahl) : QStringList();
    }

    // A parent's choices: they hold from now on and are stored, all or none.
    // Throws ERegistryException when they cannot be stored; they hold for this
    // run all the same.
    void waehlen(const Vorgaben& gewaehlt, const Namensvorgaben& namen = {});

private:
    static constexpr std::size_t Anzahl = static_cast<std::size_t>(Wahl::Staerke) + 1;
    static std::size_t index(Wahl wahl) { return static_cast<std::size_t>(wahl); }

    std::array<int, Anzahl> m_werte{};
    Namensvorgaben m_namen;
};
