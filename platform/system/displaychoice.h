// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Which display server the program connects to: a Wayland session gets a
// Wayland window, everything else X11.
namespace DisplayChoice {

// Before the connection to the display is made.
void choose();

// Once connected: programs started from the game (the browser of the link)
// choose their own display again.
void forget();

} // namespace DisplayChoice
