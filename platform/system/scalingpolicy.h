// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// How the window is magnified on a high-DPI desktop. The layout is made for
// 96 dpi; a desktop that scales magnifies the whole window by a whole factor,
// so the pictures stay sharp: 150 % stays 100 %, 200 % and more magnify by 2
// and up. The screen's size then counts in layout pixels (see screeninfo.h).
namespace ScalingPolicy {

// Before the application object is made: Qt reads it when it looks at the screens.
void apply();

} // namespace ScalingPolicy
