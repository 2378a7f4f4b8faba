// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

namespace DataFolder {

// The user's own folder for a program's data that should stay (and, on
// Windows, roam): $XDG_DATA_HOME, else ~/.local/share, on Linux; %APPDATA%,
// else the Roaming application data known folder, on Windows. Empty when
// there is none.
// Read anew each time, since the environment may change.
QString userData();

} // namespace DataFolder
