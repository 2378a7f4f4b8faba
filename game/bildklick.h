// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

struct Spielzustand;
class Spieltisch;

namespace Regeln {

// A click on the card of the given slot. The steps run in a fixed order so that
// an error in a later one (a picture or cue that fails) leaves the earlier ones
// done: the clock runs and the click sounds before anything else.
void bildklick(Spielzustand& zustand, Spieltisch& tisch, int slot);

} // namespace Regeln
