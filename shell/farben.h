// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/controls/colors.h"

// The window's colours, as the layout stores them.
namespace Farbe {

inline const QColor Gelb = storedColor(3536373);          // window, board, name entry
inline const QColor Schriftblau = storedColor(11875352);  // 3D labels and the name box
inline const QColor Link = storedColor(13369344);         // link at rest
inline const QColor LinkUnterMaus = storedColor(8388608); // link with the mouse over it
inline const QColor Linkschatten = storedColor(16755370); // link shadow
inline const QColor Hinweisblau = storedColor(16711680);  // hint labels
// The keys' focus ring and the scan's frame around a row: a deep crimson,
// dark against the yellow board and the overlay's picture, apart from the blue card backs.
inline const QColor Fokusring = QColor(176, 0, 64);
// The open board's picked card: a strong blue, apart from the pastel pictures
// and from the crimson ring; the pairs found: a clear green.
inline const QColor Markierung = QColor(0, 70, 220);
inline const QColor Paarrahmen = QColor(0, 150, 60);
// The dwell's ring: a deep violet, the yellow board's opposite, on a white
// track that carries it over the overlay's picture and the card backs' blue.
inline const QColor Verweilring = QColor(110, 0, 190);
inline const QColor Verweilspur = QColor(255, 255, 255, 210);

} // namespace Farbe
