// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/shellopen.h"

#include "platform/system/logcategories.h"

#include <QUrl>

#include <windows.h>

#include <shellapi.h>

namespace ShellOpen {

void open(const QUrl& address)
{
    if (openOverride) {
        (*openOverride)(address);
        return;
    }
    // The desktop window as owner: the browser comes up on its own, not tied to the game.
    const QString text = address.toString(QUrl::FullyEncoded);
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(GetDesktopWindow(), L"open", reinterpret_cast<LPCWSTR>(text.utf16()), nullptr,
                      nullptr, SW_SHOWNORMAL));
    // Up to 32 is an error code.
    if (result <= 32) {
        qCInfo(lcDesktop, "the desktop did not open %s (%d)", qUtf8Printable(text), int(result));
    }
}

} // namespace ShellOpen
