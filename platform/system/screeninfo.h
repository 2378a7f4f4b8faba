// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/system/seam.h"

#include <QRect>

#include <optional>

// What the program asks of the primary screen: its size in layout pixels (96
// dpi; the device pixels divided by the desktop's whole scale) and its colour
// depth.
struct ScreenInfo
{
    QRect geometry;
    int depth = 0;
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
