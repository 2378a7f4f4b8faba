// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/shellopen.h"

#include "platform/system/logcategories.h"

#include <QDesktopServices>
#include <QUrl>

namespace ShellOpen {

// Passes the address to the override if one is set, otherwise to Qt's desktop services.
void open(const QUrl& address)
{
    if (openOverride) {
        (*openOverride)(address);
        return;
    }
    // A refusal ends in the log; the caller sees no difference.
    if (!QDesktopServices::openUrl(address)) {
        qCInfo(lcDesktop, "the desktop did not open %s", qUtf8Printable(address.toString()));
    }
}

} // namespace ShellOpen
