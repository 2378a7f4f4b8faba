// SPDX-License-Identifier: GPL-2.0-or-later
// One copy for each user and session on Windows: a named mutex of the session's namespace, the
// name the installer looks for too.
#include "platform/system/singleinstance.h"

#include <QString>

#include <cwchar>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {

LPCWSTR wide(const QString& text)
{
    return reinterpret_cast<LPCWSTR>(text.utf16());
}

// The running copy's window: a visible top-level window of that title that Qt made, not, say,
// an Explorer window of the program's folder, which bears the same name.
HWND windowOfTheCopy(const QString& title)
{
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, nullptr, wide(title))) != nullptr) {
        wchar_t className[64] = {};
        if (IsWindowVisible(window) && GetClassNameW(window, className, 64) > 0 &&
            std::wcsncmp(className, L"Qt", 2) == 0) {
            return window;
        }
    }
    return nullptr;
}

// Allowed from here: the later start is the process the user just started.
void bringToFront(const QString& title)
{
    const HWND window = windowOfTheCopy(title);
    if (!window) {
        return;
    }
    if (IsIconic(window)) {
        ShowWindow(window, SW_RESTORE);
    }
    SetForegroundWindow(window);
}

} // namespace

struct SingleInstance::State
{
    HANDLE mutex = nullptr;

    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State()
    {
        if (mutex) {
            CloseHandle(mutex);
        }
    }
};

SingleInstance::SingleInstance(const QString& name, const QString& windowTitle)
    : m_state(std::make_unique<State>())
{
    const QString mutexName = QStringLiteral("Local\\") + name;
    SetLastError(ERROR_SUCCESS);
    m_state->mutex = CreateMutexW(nullptr, FALSE, wide(mutexName));
    const DWORD error = GetLastError();
    // Denied: it exists, made by a copy that runs elevated.
    if ((m_state->mutex && error == ERROR_ALREADY_EXISTS) ||
        (!m_state->mutex && error == ERROR_ACCESS_DENIED)) {
        m_anotherRuns = true;
        bringToFront(windowTitle);
    }
}

SingleInstance::~SingleInstance() = default;

// The later start raises the window itself.
void SingleInstance::raiseOnRequest(QWidget&) {}
