// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/systembox.h"

#include <QString>

#include <windows.h>

namespace SystemBox {

void show(const QString& caption, const QString& text, MessageDialog::Icon icon)
{
    // The system's own box paints on every colour depth, and a screen reader
    // reads it as every other message of Windows. CR LF breaks its lines.
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    // Owned by the window in front, so that it stays above the full-screen
    // game; before there is one (the display checks), modal to the task.
    HWND owner = GetActiveWindow();
    UINT flags = MB_OK | (icon == MessageDialog::Icon::Error ? MB_ICONERROR : MB_ICONINFORMATION);
    if (!owner) {
        flags |= MB_TASKMODAL;
    }
    MessageBoxW(owner, reinterpret_cast<LPCWSTR>(lines.utf16()),
                reinterpret_cast<LPCWSTR>(caption.utf16()), flags);
}

} // namespace SystemBox
