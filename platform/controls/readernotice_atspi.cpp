// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/controls/readernotice.h"

// Showing the notification is the event AT-SPI readers speak.
void ReaderNotice::raise(QWidget*, const QString&) {}
