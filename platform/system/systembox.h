// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/system/messagebox.h"

class QString;

// The box MessageDialog shows, one per platform: on Windows the system's own
// message box, elsewhere a dialog drawn by Qt.
namespace SystemBox {

// The text's lines are separated by line feeds.
void show(const QString& caption, const QString& text, MessageDialog::Icon icon);

} // namespace SystemBox
