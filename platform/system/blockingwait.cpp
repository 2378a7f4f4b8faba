// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/blockingwait.h"

#include <QThread>

namespace BlockingWait {

// Blocks the calling thread through QThread::msleep, unless an override is set, which then gets
// the milliseconds instead.
void sleep(int milliseconds)
{
    if (sleepOverride) {
        (*sleepOverride)(milliseconds);
        return;
    }
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

} // namespace BlockingWait
