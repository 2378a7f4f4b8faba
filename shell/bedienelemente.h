// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>

class PictureBox;
class QWidget;
class TBSMorphButton;

// What play without a mouse reaches in the window: the cards in slot order,
// the two buttons, and the overlay with the name entry and its button.
struct Bedienelemente
{
    QWidget* fenster = nullptr;
    std::array<PictureBox*, 28> karten{};
    TBSMorphButton* neu = nullptr;
    TBSMorphButton* ende = nullptr;
    QWidget* abdeckung = nullptr;     // the overlay over the cards
    QWidget* namenseingabe = nullptr; // the name entry on it
    TBSMorphButton* ok = nullptr;     // and its button
};
