// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QRect>

#include <array>

// The board's geometry: how many pairs lie on it, in how many rows and
// columns, and where each slot's card lies in the card area of the board.
// Slots count from 1 in reading order, rows and columns from 1 at the top
// left. Every other part asks here; nobody keeps the grid's numbers.
class Brett
{
public:
    // The sizes a board comes in, in pairs; the largest is the full board.
    static constexpr std::array<int, 8> Groessen = {2, 3, 4, 6, 8, 10, 12, 14};
    static constexpr int Vollbrett = Groessen.back();

    static bool gibtEs(int paare);
    // The largest size of at most that many pairs (the smallest size for fewer).
    static int hoechstens(int paare);

    // A size that does not exist gives the full board.
    explicit Brett(int paare = Vollbrett);

    int paare() const { return m_paare; }
    int karten() const { return 2 * m_paare; }
    int reihen() const { return m_reihen; }
    int spalten() const { return m_spalten; }

    // The slot at a row and column; 0 outside the grid.
    int slot(int reihe, int spalte) const;
    int reihe(int slot) const;
    int spalte(int slot) const;

    // Where slot 1..karten() lies on the board; empty for any other number.
    QRect rechteck(int slot) const;
    // The side of a card and the gap beside it, in layout pixels.
    int kartenseite() const { return m_seite; }
    int abstand() const { return m_abstand; }

    // Where the cards may lie: the full board's grid fills it exactly.
    static constexpr QRect Kartenflaeche{3, 3, 786, 447};

private:
    int m_paare = Vollbrett;
    int m_reihen = 4;
    int m_spalten = 7;
    int m_seite = 108;
    int m_abstand = 5;
    QPoint m_ursprung{3, 3};
};
