// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>

#include <array>
#include <random>

struct Spielzustand;

// The computer partner's memory and its choice of card. It sees every face
// shown, whoever turned it. With a chance by its skill it uses what it saw
// (the twin of a card it knows, a pair it knows, else a card it has not
// seen); otherwise it forgets and turns any card. Skill 3 never forgets.
class Partner
{
public:
    explicit Partner(int staerke = 2);

    int staerke() const { return m_staerke; }
    // How often it uses what it saw, of 100.
    static int erinnerung(int staerke);

    // A new deal: nothing seen yet, the chance drawn from `saat`.
    void vergessen(int saat);
    void gesehen(int slot, int bild);
    // The card to turn next: the first of a move, or with `aufgedeckt` = 1
    // the second.
    int waehlen(const Spielzustand& zustand);

private:
    bool erinnert();
    // A slot not found, not `ausser`; with `ungesehen` one not seen, if any is left.
    int zufallskarte(const Spielzustand& z, int ausser, bool ungesehen);
    int zwilling(const Spielzustand& z, int slot) const;

    int m_staerke = 2;
    // The picture seen at each slot, 0 for none.
    std::array<int, 29> m_gesehen{};
    std::mt19937 m_zufall;
};
