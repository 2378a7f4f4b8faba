// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/system/seam.h"

#include <functional>

// A plain blocking wait on the calling thread: nothing is handled meanwhile,
// input given during it is handled afterwards.
namespace BlockingWait {

void sleep(int milliseconds);

// Tests record the waits instead of waiting; an empty function restores them.
inline Seam<std::function<void(int milliseconds)>> sleepOverride;
inline void setOverride(std::function<void(int milliseconds)> replacement)
{
    sleepOverride.set(std::move(replacement));
}

} // namespace BlockingWait
