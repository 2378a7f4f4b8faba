// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/system/seam.h"

#include <QRect>

#include <optional>

// What the program asks of the primary screen: its size in layout pixels (96
// dpi; the device pixels divided by the desktop's whole scale and by the
// program's own magnification) and its colour depth.
struct ScreenInfo
{
    QRect geometry;
    int depth = 0;
    // How much the program magnified itself to fill the screen; the screen's
    // layout pixels before that are the geometry times this.
    double magnification = 1.0;
};

namespace Screen {

ScreenInfo primary();

// Tests pretend another screen; std::nullopt asks the real one again.
inline Seam<std::optional<ScreenInfo>> primaryOverride;
inline void setOverride(std::optional<ScreenInfo> screen)
{
    primaryOverride.set(std::move(screen));
}

} // namespace Screen
