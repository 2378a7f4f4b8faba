// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/shellopen.h"

#include "platform/system/logcategories.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

// Hands an address to the replacement function when one is set, otherwise to the desktop through
// Qt, where a refusal ends in the log.
std::function<void(const QUrl&)>& override()
{
    // Built on the first call and returned by reference, so setting and opening share it.
    static std::function<void(const QUrl&)> replacement;
    return replacement;
}

} // namespace

namespace ShellOpen {

void open(const QUrl& address)
{
    if (override()) {
        override()(address);
        return;
    }
    if (!QDesktopServices::openUrl(address)) {
        qCInfo(lcDesktop, "the desktop did not open %s", qUtf8Printable(address.toString()));
    }
}

void setOverride(std::function<void(const QUrl&)> replacement)
{
    override() = std::move(replacement);
}

} // namespace ShellOpen
