// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// What assistive technology (a screen reader through AT-SPI on Linux, UI
// Automation on Windows) is told about our own controls: picture boxes that
// take clicks and morph buttons are push buttons with a press action, 3D
// labels are text named by their caption, a text label with an address is a
// link, an announcer is a notification. Names are the controls' accessible
// names, set by the program.
namespace Accessibility {

// Registers the descriptions with Qt; call before the first control is made.
void install();

} // namespace Accessibility
