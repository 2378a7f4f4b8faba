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
    // %APPDATA% as the session sets it, which is where a user or an
    // administrator who moved the folder expects it; the known folder when
    // the variable is missing.
    const QString variable = qEnvironmentVariable("APPDATA");
    if (QDir::isAbsolutePath(variable)) {
        return QDir::cleanPath(QDir::fromNativeSeparators(variable));
    }
    PWSTR path = nullptr;
    const HRESULT result =
        SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &path);
    const std::unique_ptr<wchar_t, decltype(&CoTaskMemFree)> owner(path, CoTaskMemFree);
    if (FAILED(result) || path == nullptr) {
        return {};
    }
    return QDir::cleanPath(QDir::fromNativeSeparators(QString::fromWCharArray(path)));
}
