// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/plainbox.h"

#include <windows.h>

namespace PlainBox {

bool show(const QString& caption, const QString& text)
{
    // The system's own box paints on every colour depth. Task modal, as the
    // box of the window would be; CR LF breaks the lines there.
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    MessageBoxW(nullptr, reinterpret_cast<LPCWSTR>(lines.utf16()),
                reinterpret_cast<LPCWSTR>(caption.utf16()), MB_OK | MB_TASKMODAL);
    return true;
}

} // namespace PlainBox
