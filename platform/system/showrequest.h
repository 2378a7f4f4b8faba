// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class QCoreApplication;

// A window manager that takes over the screen in the very instant a window asks
// to be shown (a kiosk's session starting both together) may hold the request
// unanswered until something else happens on the display. On a kiosk nothing
// does, and the screen stays black: the game's window, or the message of a
// display the game refuses, is never seen. So a shown window that is still
// neither on the screen nor in a window manager's care asks again, at growing
// intervals, for about a minute. X11 only: elsewhere there is no such request.
namespace ShowRequest {

// Every top-level window the application shows from now on.
void repeatForEveryWindow(QCoreApplication& application);

} // namespace ShowRequest
