// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/system/seam.h"

#include <QString>

#include <functional>

class QWidget;

// Where a shown notification is not read by itself, the sentence is handed to
// the system's accessibility layer directly. AT-SPI readers speak a shown
// notification, so there is nothing to add; Qt's UI Automation bridge raises
// nothing for one, so on Windows the sentence goes out as a UI Automation
// notification of the window (Windows 10 1709 and later; older systems and
// Wine have no such call, and the sentence is then only the control's name).
namespace ReaderNotice {

void raise(QWidget* source, const QString& sentence);

// Where the system lacks the call (Wine), a test takes the sentence in its
// place, as it was made ready for the system.
inline Seam<std::function<void(const QString& sentence)>> raiseOverride;

} // namespace ReaderNotice
