// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/resourcestore.h"

#include "platform/system/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace {

QString& currentRoot()
{
    static QString root = QStringLiteral(":/res");
    return root;
}

// The folder of a name such as "stimme/Sonne.wav", and the name within it.
std::pair<QDir, QString> split(const QString& name)
{
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) {
        return {QDir(currentRoot()), name};
    }
    return {QDir(currentRoot() + QLatin1Char('/') + name.left(slash)), name.mid(slash + 1)};
}

QString findEntry(const QString& name)
{
    const auto [dir, file] = split(name);
    // Nearly every name is asked for as it is stored: that needs no listing
    // of the folder, which would cost more than the small pictures themselves.
    const QString exact = dir.filePath(file);
    if (QFileInfo(exact).isFile()) {
        return exact;
    }
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString& entry : entries) {
        if (entry.compare(file, Qt::CaseInsensitive) == 0) {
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

QStringList list(const QString& folder)
{
    return QDir(currentRoot() + QLatin1Char('/') + folder).entryList(QDir::Files, QDir::Name);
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
