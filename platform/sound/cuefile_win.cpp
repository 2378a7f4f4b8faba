// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sound/cuefile.h"

#include "platform/sound/cuefile_common.h"
#include "platform/system/errors.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

namespace CueFile {

bool regularFileExists(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
}

bool isCutShort(const QString& path)
{
    if (!regularFileExists(path)) {
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    return isCutShortWave(file.read(12), file.size());
}

void create(const QString& path, const QByteArray& bytes)
{
    // Written beside it and renamed into place; a directory or link of the name stays and fails.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    const QFileInfo there(path);
    if ((there.exists() && !regularFileExists(path)) || !file.open(QIODevice::WriteOnly)) {
        throw EFCreateError(path);
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        throw EWriteError();
    }
    if (!file.commit()) {
        throw EFCreateError(path);
    }
}

} // namespace CueFile
