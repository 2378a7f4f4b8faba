// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/system/seam.h"

#include <functional>

class QUrl;

// Asks the desktop to open an address with the user's own program for it.
// Whether that worked is not reported.
namespace ShellOpen {

void open(const QUrl& address);

// Tests record the request instead; an empty function restores the desktop.
inline Seam<std::function<void(const QUrl& address)>> openOverride;
inline void setOverride(std::function<void(const QUrl& address)> replacement)
{
    openOverride.set(std::move(replacement));
}

} // namespace ShellOpen
