// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/datafolder.h"

#include <QDir>

QString DataFolder::userData()
{
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative value is to be ignored, as the freedesktop.org rules say.
    if (QDir::isAbsolutePath(data)) {
        return QDir::cleanPath(data);
    }
    const QString home = qEnvironmentVariable("HOME");
    if (!QDir::isAbsolutePath(home)) {
        return {};
    }
    return QDir::cleanPath(home + QStringLiteral("/.local/share"));
}
