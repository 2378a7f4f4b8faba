// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/screeninfo.h"

#include "platform/system/scalingpolicy.h"

#include <QGuiApplication>
#include <QScreen>

namespace Screen {

ScreenInfo primary()
{
    if (primaryOverride) {
        return **primaryOverride;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return {};
    }
    // In layout pixels: on a scaled desktop Qt magnifies the whole window.
    return {screen->geometry(), screen->depth(), ScalingPolicy::magnification()};
}

} // namespace Screen
