// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "game/spielzustand.h"

#include <array>

class Brett;
class PictureBox;
class QWidget;
class TBSMorphButton;

// What play without a mouse reaches in the window: the cards in slot order
// (those past the board's hidden), where they lie on the board, the two
// buttons, and the overlay with the name entry and its button.
struct Bedienelemente
{
    QWidget* fenster = nullptr;
    std::array<PictureBox*, Kartenanzahl> karten{};
    const Brett* brett = nullptr; // the window's own, which changes with the board
    TBSMorphButton* neu = nullptr;
    TBSMorphButton* ende = nullptr;
    QWidget* abdeckung = nullptr;     // the overlay over the cards
    QWidget* namenseingabe = nullptr; // the name entry on it
    TBSMorphButton* ok = nullptr;     // and its button
};
