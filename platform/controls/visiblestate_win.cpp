// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/controls/visiblestate.h"

// UI Automation asks a control whether it is off screen each time it is read.
void VisibleState::follow(QWidget*) {}
