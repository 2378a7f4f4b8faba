// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/datafolder.h"

#include <QDir>

#include <memory>

#include <windows.h>
// The shell's headers need windows.h first.
#include <knownfolders.h>
#include <shlobj.h>

QString DataFolder::userData()
{
    PWSTR path = nullptr;
    const HRESULT result =
        SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &path);
    const std::unique_ptr<wchar_t, decltype(&CoTaskMemFree)> owner(path, CoTaskMemFree);
    if (FAILED(result) || path == nullptr) {
        return {};
    }
    return QDir::fromNativeSeparators(QString::fromWCharArray(path));
}
