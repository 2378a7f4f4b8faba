// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <functional>

class QUrl;

// Asks the desktop to open an address with the user's own program for it.
// Whether that worked is not reported.
namespace ShellOpen {

void open(const QUrl& address);

// Tests record the request instead; an empty function restores the desktop.
void setOverride(std::function<void(const QUrl& address)> replacement);

} // namespace ShellOpen
