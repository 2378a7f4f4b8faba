// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/quitsignals.h"

#include <QSocketNotifier>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

// Nothing to watch: Windows ends a session with window messages, which Qt
// answers itself (aboutToQuit, then quit; the system ends the process right
// after). Nothing of ours needs cleaning up then: the cue files are kept, and
// every save is in the registry as soon as it is made.
QuitSignals::QuitSignals() = default;

QuitSignals::~QuitSignals() = default;

void QuitSignals::actOnArrived() {}

bool QuitSignals::arrivedWithin(int milliseconds)
{
    ::Sleep(DWORD(milliseconds));
    return false;
}
