// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/spieltisch.h"

bool Spieltisch::tonanfordern(Ton ton, bool bedingung)
{
    // tonvorbereiten stands first because the short circuit would otherwise skip it while sound is
    // off.
    if (!tonvorbereiten(ton) || !tonan() || !bedingung) {
        return false;
    }
    tonspielen(ton);
    return true;
}
