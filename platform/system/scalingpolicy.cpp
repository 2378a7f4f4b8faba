// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/scalingpolicy.h"

#include <QGuiApplication>

namespace ScalingPolicy {

// Qt rounds a fractional scale up only from .75: 1.5 gives 1, 1.75 gives 2.
void apply()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
}

} // namespace ScalingPolicy
