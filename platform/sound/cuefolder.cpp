// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sound/cuefolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QString withSeparator(const QString& folder)
{
    return QDir::toNativeSeparators(folder) + QDir::separator();
}

#ifdef Q_OS_UNIX

// In the runtime folder, which others can neither write nor replace, so the
// check at start holds for the whole run.
QString runtimeFolder(const QString& name)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // Without a trailing slash, lstat would follow a link. A relative path
    // would depend on the working directory and is no runtime folder.
    if (!QDir::isAbsolutePath(runtime) || !CueFolder::isPrivate(QDir::cleanPath(runtime))) {
        return {};
    }
    const QByteArray folder = QFile::encodeName(QDir::cleanPath(runtime) + QLatin1Char('/') + name);
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST) {
        return {};
    }
    // What was there already may be a link or someone else's folder.
    const QString path = QFile::decodeName(folder);
    return CueFolder::isPrivate(path) ? path : QString();
}

// mkdtemp makes it 0700 under a name nobody could have chosen before us; the
// sticky bit of the temporary folder keeps others from replacing it.
QString perRunFolder(const QString& name)
{
    // Qt gives no temporary folder when $TMPDIR names none that exists.
    const QString temp = QDir::tempPath();
    if (!QDir::isAbsolutePath(temp)) {
        return {};
    }
    QByteArray folder = QFile::encodeName(temp + QLatin1Char('/') + name) + "-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) {
        return {};
    }
    const QString path = QFile::decodeName(folder);
    if (!CueFolder::isPrivate(path)) {
        ::rmdir(folder.constData());
        return {};
    }
    return path;
}

#endif

} // namespace

CueFolder::CueFolder(const QString& name)
{
#ifdef Q_OS_UNIX
    QString folder = runtimeFolder(name);
    if (folder.isEmpty()) {
        folder = perRunFolder(name);
        m_perRun = !folder.isEmpty();
    }
    // Nothing can be created below a file that is no directory.
    m_path = withSeparator(folder.isEmpty() ? QStringLiteral("/dev/null") : folder);
#else
    Q_UNUSED(name);
    m_path = withSeparator(QDir::tempPath());
#endif
}

CueFolder::~CueFolder()
{
    if (m_perRun) {
        // Links inside are removed, never followed.
        QDir(m_path).removeRecursively();
    }
}

bool CueFolder::isPrivate(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
#else
    return QDir(path).exists();
#endif
}
