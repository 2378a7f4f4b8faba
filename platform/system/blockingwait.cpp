// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/blockingwait.h"

#include <QThread>

namespace {

std::function<void(int)>& override()
{
    static std::function<void(int)> replacement;
    return replacement;
}

} // namespace

namespace BlockingWait {

void sleep(int milliseconds)
{
    if (override()) {
        override()(milliseconds);
        return;
    }
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void setOverride(std::function<void(int)> replacement)
{
    override() = std::move(replacement);
}

} // namespace BlockingWait
