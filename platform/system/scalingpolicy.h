// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class QSize;

// How the window is magnified on a high-DPI desktop. The layout is made for
// 96 dpi; a desktop that scales magnifies the whole window by a whole factor,
// so the pictures stay sharp: 150 % stays 100 %, 200 % and more magnify by 2
// and up. The screen's size then counts in layout pixels (see screeninfo.h).
//
// On request the program magnifies itself further, by any factor, so that its
// content fills the screen: Qt's own scale factor, which every window, text
// and picture of the program follows as it follows the desktop's. Qt reads it
// once, when the application object is made; so it is chosen at start only.
namespace ScalingPolicy {

// Before the application object is made: Qt reads it when it looks at the screens.
void apply();

// The largest factor by which content of that size (layout pixels) can be
// magnified and still fit a screen of that size, in hundredths and rounded
// down so that no pixel of it is cut off; never below 1.
double fittingFactor(const QSize& screen, const QSize& content);

// Before the application object is made, after apply(): magnifies the whole
// program by fittingFactor() for its primary screen. The screen is learnt from
// a short-lived connection to the display, made with the same arguments.
void magnifyToFit(int& argc, char** argv, const QSize& content);

// The factor the program was magnified by on top of the desktop's; 1 when not.
double magnification();

// Once connected: programs started from the game are not magnified.
void forget();

} // namespace ScalingPolicy
