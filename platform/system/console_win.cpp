// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/console.h"

#include <QByteArray>
#include <QString>

#include <windows.h>

namespace {

bool usable(HANDLE handle)
{
    return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// The console of the program that started this one (cmd, PowerShell), opened
// once for the run and closed at its end.
class ParentConsole
{
public:
    ParentConsole()
    {
        if (AttachConsole(ATTACH_PARENT_PROCESS)) {
            m_output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, 0, nullptr);
        }
    }
    ~ParentConsole()
    {
        if (usable(m_output)) {
            CloseHandle(m_output);
        }
    }
    ParentConsole(const ParentConsole&) = delete;
    ParentConsole& operator=(const ParentConsole&) = delete;

    HANDLE output() const { return usable(m_output) ? m_output : nullptr; }

private:
    HANDLE m_output = INVALID_HANDLE_VALUE;
};

// Where the stream goes: a file or pipe it was sent to, else the parent's console.
HANDLE target(Console::Stream stream)
{
    const HANDLE given =
        GetStdHandle(stream == Console::Stream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (usable(given)) {
        return given;
    }
    static const ParentConsole parent;
    return parent.output();
}

} // namespace

namespace Console {

bool write(const QString& text, Stream stream)
{
    if (text.isEmpty()) {
        return true;
    }
    const HANDLE handle = target(stream);
    if (!handle) {
        return false;
    }
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(handle, &mode)) {
        // A console shows UTF-16 whatever its code page; the umlauts stay umlauts.
        QString lines = text;
        lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        return WriteConsoleW(handle, lines.utf16(), DWORD(lines.size()), &written, nullptr);
    }
    const QByteArray bytes = text.toUtf8();
    return WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr);
}

} // namespace Console
