// SPDX-License-Identifier: GPL-2.0-or-later
// One copy for each user and session on Windows: a named mutex of the session's namespace, the
// name the installer looks for too.
#include "platform/system/singleinstance.h"

#include "platform/system/logcategories.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <QWidget>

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

// The message a later start sends the running copy's window: come to the front.
UINT raiseMessage()
{
    static const UINT message = RegisterWindowMessageW(L"de.rezuvadavazez.SingleInstance.raise");
    return message;
}

// The later start is the process the user just started, which may bring a window to the front:
// it lets the running copy do so itself, and tries at once as well.
void askToComeToTheFront(const QString& title)
{
    const HWND window = windowOfTheCopy(title);
    if (!window) {
        qCInfo(lcDesktop, "another copy runs; no window of it found to bring to the front");
        return;
    }
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    AllowSetForegroundWindow(process);
    PostMessageW(window, raiseMessage(), 0, 0);
    if (IsIconic(window)) {
        ShowWindow(window, SW_RESTORE);
    }
    SetForegroundWindow(window);
}

// In the running copy: the later start's message brings the window to the front.
class RaiseFilter : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        const MSG* msg = static_cast<const MSG*>(message);
        if (type != "windows_generic_MSG" || msg->message != raiseMessage() || !m_window) {
            return false;
        }
        SingleInstance::bringToFront(m_window);
        return true;
    }

    QPointer<QWidget> m_window;
};

} // namespace

struct SingleInstance::State
{
    HANDLE mutex = nullptr;
    std::unique_ptr<RaiseFilter> filter;

    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State()
    {
        if (filter && QCoreApplication::instance()) {
            QCoreApplication::instance()->removeNativeEventFilter(filter.get());
        }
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
        askToComeToTheFront(windowTitle);
    }
}

SingleInstance::~SingleInstance() = default;

void SingleInstance::raiseOnRequest(QWidget& window)
{
    if (!m_state->filter) {
        m_state->filter = std::make_unique<RaiseFilter>();
        QCoreApplication::instance()->installNativeEventFilter(m_state->filter.get());
    }
    m_state->filter->m_window = &window;
}
