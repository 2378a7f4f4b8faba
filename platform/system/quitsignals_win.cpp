// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/quitsignals.h"

#include <QSocketNotifier>

// Nothing to watch: Windows ends a session with window messages, which Qt
// answers itself (aboutToQuit, then quit; the system ends the process right
// after). Nothing of ours needs cleaning up then: the cue files are kept, and
// every save is in the registry as soon as it is made.
QuitSignals::QuitSignals() = default;

QuitSignals::~QuitSignals() = default;
