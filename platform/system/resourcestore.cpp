// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/resourcestore.h"

#include "platform/system/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString& currentRoot()
{
    static QString root = QStringLiteral(":/res");
    return root;
}

QString findEntry(const QString& name)
{
    const QDir dir(currentRoot());
    // Nearly every name is asked for as it is stored: that needs no listing
    // of the folder, which would cost more than the small pictures themselves.
    const QString exact = dir.filePath(name);
    if (QFileInfo(exact).isFile()) {
        return exact;
    }
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            return dir.filePath(entry);
        }
    }
    return {};
}

} // namespace

namespace ResourceStore {

QByteArray load(const QString& name)
{
    const QString path = findEntry(name);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        throw EResNotFound(name);
    }
    return file.readAll();
}

void setRoot(const QString& directory)
{
    currentRoot() = directory;
}

QString root()
{
    return currentRoot();
}

} // namespace ResourceStore
