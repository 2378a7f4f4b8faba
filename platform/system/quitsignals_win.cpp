// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/quitsignals.h"

#include <QSocketNotifier>

// Nothing to watch: Windows ends a session with window messages, which Qt
// turns into the end of the message loop itself.
QuitSignals::QuitSignals() = default;

QuitSignals::~QuitSignals() = default;
