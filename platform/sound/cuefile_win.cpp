// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sound/cuefile.h"

#include "platform/system/errors.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace CueFile {

bool regularFileExists(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
}

void create(const QString& path, const QByteArray& bytes)
{
    // NewOnly is CREATE_NEW: an existing file or link of the name is never opened.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        throw EFCreateError(path);
    }
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        file.remove();
        throw EWriteError();
    }
}

} // namespace CueFile
