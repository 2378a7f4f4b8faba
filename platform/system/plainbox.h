// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// A message box drawn without Qt, for X11 displays whose colour depth Qt
// cannot paint on (8 bits per pixel and fewer), with plain requests in black
// and white. (On Windows every box is the system's own.)
namespace PlainBox {

// Shows the caption, the lines of the text and an OK button, and waits until
// the box is closed. False when there is no display to show it on.
bool show(const QString& caption, const QString& text);

} // namespace PlainBox
