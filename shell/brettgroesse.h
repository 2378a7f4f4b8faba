// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QSize>

// The board's size in layout pixels; the start-up centres it on the screen.
inline constexpr QSize Brettgroesse{790, 570};
