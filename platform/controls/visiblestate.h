// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class QWidget;

// A screen reader that keeps what it learnt of a control (Orca through
// AT-SPI) hears from Qt only that a shown control is "showing", never that it
// is "visible", and so goes on taking a control it first met hidden for
// invisible: its flat review passes it by. This tells it both, for a control
// and everything on it, each time it is shown or hidden. Where the reader
// asks the control itself (UI Automation on Windows) there is nothing to do.
namespace VisibleState {

void follow(QWidget* control);

} // namespace VisibleState
