// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

class Bestentafel;
struct Spielzustand;

// The best list between runs: two fixed-width texts in the per-user store,
// `topname` (seven names of ten characters) and `toppk` (seven scores of
// four). Each board size keeps a list of its own: the full board's in those
// two values, a board of N pairs in `topnameN` and `toppkN`; the operations
// work on the list of the board being played. Each operation opens the key
// itself and closes it before it returns.
// A key that cannot be opened is skipped without a word; the list then lives
// on in the captions for the rest of the run.
namespace Bestenspeicher {

// At start-up: stores the working directory as `pos`, fills the captions from
// the stored texts (or the defaults) and writes the texts back. A write that
// fails is reported and the load goes on.
void laden(Spielzustand& zustand, Bestentafel& tafel);

// When the board changes size: that size's list, read and written back as at
// start-up; the empty list when the key does not open.
void listeLaden(Spielzustand& zustand, Bestentafel& tafel);

// The store's value of a list for a board of `paare`: "topname" and "toppk"
// for the full board, "topname3" and "toppk3" for three pairs.
QString wertname(const QString& wert, int paare);

// After a finished game is ranked: stores names and points as captioned. A
// failed write is reported and the game's end goes on. Both saves read the
// stored list again under the store's lock: when another copy of the game has
// stored its own game since this run last read or wrote the list, this game's
// entry is put into that list, which the captions then show, so that no copy
// overwrites another's result and names stay beside their own points.
// Otherwise the captions are stored as they stand.
void speichernNachRangfolge(Spielzustand& zustand, Bestentafel& tafel);

// After a name is entered: stores the names. Throws ERegistryException when
// that fails, so that the name entry stays open and can try again.
void speichernNachNamenseingabe(Spielzustand& zustand, Bestentafel& tafel);

} // namespace Bestenspeicher
