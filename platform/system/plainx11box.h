// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// A message box drawn with plain X11 requests, in black and white, for displays
// whose colour depth Qt cannot paint on (8 bits per pixel and fewer).
namespace PlainX11Box {

// Shows the caption, the lines of the text and an OK button, and waits until
// the box is closed. False when there is no X11 display to show it on.
bool show(const QString& caption, const QString& text);

} // namespace PlainX11Box
