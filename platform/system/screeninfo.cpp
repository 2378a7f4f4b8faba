// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/screeninfo.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

std::optional<ScreenInfo>& override()
{
    static std::optional<ScreenInfo> screen;
    return screen;
}

} // namespace

namespace Screen {

ScreenInfo primary()
{
    if (override()) {
        return *override();
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return {};
    }
    // In layout pixels: on a scaled desktop Qt magnifies the whole window.
    return {screen->geometry(), screen->depth()};
}

void setOverride(std::optional<ScreenInfo> screen)
{
    override() = std::move(screen);
}

} // namespace Screen
