// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/controls/readernotice.h"

#include "platform/system/logcategories.h"

#include <QString>
#include <QWidget>

#include <windows.h>

#include <oleauto.h>

namespace {

// The call came with Windows 10 1709, after the headers we build with, and is
// looked up at run time so the program still starts where it is missing.
enum : int {
    NotificationKindOther = 4,
    NotificationProcessingImportantMostRecent = 1,
};
using HostProviderFromHwnd = HRESULT(WINAPI*)(HWND, IUnknown**);
using RaiseNotification = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);
using ClientsAreListening = BOOL(WINAPI*)();

struct UiaCalls
{
    HostProviderFromHwnd hostProvider = nullptr;
    RaiseNotification raise = nullptr;
    ClientsAreListening listening = nullptr;
};

const UiaCalls& uiaCalls()
{
    // Looked up at the first call and kept for the run, so a missing function is logged once at
    // most. The library is never unloaded, which keeps the pointers valid.
    static const UiaCalls calls = [] {
        UiaCalls found;
        HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
        if (!core) {
            // All three pointers are still null here, and raise() then returns at once.
            return found;
        }
        found.hostProvider = reinterpret_cast<HostProviderFromHwnd>(
            reinterpret_cast<void*>(GetProcAddress(core, "UiaHostProviderFromHwnd")));
        found.raise = reinterpret_cast<RaiseNotification>(
            reinterpret_cast<void*>(GetProcAddress(core, "UiaRaiseNotificationEvent")));
        found.listening = reinterpret_cast<ClientsAreListening>(
            reinterpret_cast<void*>(GetProcAddress(core, "UiaClientsAreListening")));
        if (!found.raise) {
            qCDebug(lcDesktop, "UI Automation has no notifications here; "
                               "a screen reader hears announcements only by the control's name");
        }
        return found;
    }();
    return calls;
}

} // namespace

void ReaderNotice::raise(QWidget* source, const QString& sentence)
{
    const UiaCalls& uia = uiaCalls();
    const bool toTest = static_cast<bool>(raiseOverride);
    // A test stands in for the raise call and for a listening client, but still needs the host
    // provider. Where only the listening query is missing, the sentence is sent anyway.
    if (!uia.hostProvider || (!toTest && (!uia.raise || (uia.listening && !uia.listening())))) {
        return;
    }
    QWidget* window = source->window();
    // Checked before winId(), which would create a native window for one that has none yet.
    if (!window->isVisible()) {
        return;
    }
    IUnknown* provider = nullptr;
    // A provider received here carries a reference that is released at the end; the returns up to
    // this point have nothing to free.
    if (FAILED(uia.hostProvider(reinterpret_cast<HWND>(window->winId()), &provider)) || !provider) {
        return;
    }
    // Both sides count UTF-16 units, so a character outside the basic plane counts as two in
    // size() and in the BSTR length alike.
    BSTR text = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(sentence.utf16()),
                                  UINT(sentence.size()));
    // All announcements are one activity, and the newest replaces one still
    // being read, as each key's sentence makes the one before it stale.
    BSTR activity = SysAllocString(L"Zwirbelhaus.Ansage");
    HRESULT result = S_OK;
    if (toTest) {
        (*raiseOverride)(QString::fromWCharArray(text, int(SysStringLen(text))));
    } else {
        result = uia.raise(provider, NotificationKindOther,
                           NotificationProcessingImportantMostRecent, text, activity);
    }
    // In a test the result is still S_OK, so nothing is logged.
    if (FAILED(result)) {
        qCDebug(lcDesktop, "UI Automation took no notification: 0x%08lx",
                static_cast<unsigned long>(result));
    }
    // The call only reads the strings, so they are freed here whether it succeeded or not.
    SysFreeString(activity);
    SysFreeString(text);
    provider->Release();
}
