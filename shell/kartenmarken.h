// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>

class Highlight;
class PictureBox;

// What sets cards apart on the open board, where every card shows its face:
// the card picked as the first of a move (a wide blue frame) and the pairs
// found (paled, in a green frame). Both are drawn in proportion to the card,
// so they read alike on every card size.
class Kartenmarken
{
public:
    using Karten = std::array<PictureBox*, 28>;

    explicit Kartenmarken(const Karten& karten) : m_karten(karten) {}

    // Slot s (1..28) is the one picked; 0 picks none.
    void markieren(int s);
    int markiert() const { return m_markiert; }
    // Slot s belongs to a pair found.
    void absetzen(int s);
    bool abgesetzt(int s) const;
    // No card is set apart.
    void aufheben();

private:
    Highlight* marke(int s);
    void verbergen(int s);

    Karten m_karten;
    // Made when first needed: a game that never lies open has none.
    std::array<Highlight*, 28> m_marken{};
    std::array<bool, 28> m_abgesetzt{};
    int m_markiert = 0;
};
