// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <functional>

// A plain blocking wait on the calling thread: nothing is handled meanwhile,
// input given during it is handled afterwards.
namespace BlockingWait {

void sleep(int milliseconds);

// Tests record the waits instead of waiting; an empty function restores them.
void setOverride(std::function<void(int milliseconds)> replacement);

} // namespace BlockingWait
