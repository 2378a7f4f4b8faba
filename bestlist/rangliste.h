// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QByteArray>

class Bestentafel;
struct Spielzustand;

namespace Rangliste {

// The number a points caption stands for. Leading blanks are skipped; "$",
// "x", "X" or "0x" start hexadecimal digits, otherwise a sign may come before
// decimal digits. Reading stops at the first character that is no digit; a
// minus counts only when reading got to the end. No digits: 0.
int punktewert(const QByteArray& caption);

// Puts a finished game into the best list: the first place from the top whose
// points are lower than the score is won, the places below it move down one,
// the place gets the score and a blank name. Sets `platz` (0: none won).
void einordnen(Spielzustand& zustand, Bestentafel& tafel);

} // namespace Rangliste
