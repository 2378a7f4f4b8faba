// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sound/cuefolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString withSeparator(const QString& folder)
{
    return QDir::toNativeSeparators(folder) + QDir::separator();
}

const QString noFolder = QStringLiteral("/dev/null");

// mkdir leaves what is there already, which may be a link or someone else's
// folder; only a folder that is ours alone afterwards is used.
bool makePrivateFolder(const QByteArray& folder)
{
    if (::mkdir(folder.constData(), 0700) == 0) {
        // The umask must not take the owner's rights away.
        ::chmod(folder.constData(), 0700);
    } else if (errno != EEXIST) {
        return false;
    }
    return CueFolder::isPrivate(QFile::decodeName(folder));
}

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
    return makePrivateFolder(folder) ? QFile::decodeName(folder) : QString();
}

// $TMPDIR when it names a folder, else /tmp, as other programs do: a variable
// left over from another session must not cost the game its sounds.
QString temporaryFolder()
{
    const QString temp = qEnvironmentVariable("TMPDIR");
    struct stat info = {};
    if (QDir::isAbsolutePath(temp) && ::stat(QFile::encodeName(temp).constData(), &info) == 0 &&
        S_ISDIR(info.st_mode)) {
        return QDir::cleanPath(temp);
    }
    return QStringLiteral("/tmp");
}

int removeEntry(const char* path, const struct stat*, int, struct FTW*)
{
    ::remove(path);
    return 0;
}

// Depth first and without following links: a link inside is removed, never
// what it points to. Plain C calls, as it also runs from the exit handler,
// when Qt may be half torn down.
void removeTree(const QByteArray& folder)
{
    ::nftw(folder.constData(), removeEntry, 16, FTW_DEPTH | FTW_PHYS | FTW_MOUNT);
}

// The per-run folders of this process. Qt ends the program with exit() when
// the X server goes away, past every destructor on the stack; the exit
// handler removes what is left then. Never freed: the handler may run after
// the statics are gone.
std::vector<QByteArray>& perRunFolders()
{
    static auto* folders = new std::vector<QByteArray>;
    return *folders;
}

bool isPrivateFolder(const char* path)
{
    struct stat info = {};
    return ::lstat(path, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// What stands under the name after a clean-up may be someone else's.
void removeIfOurs(const QByteArray& folder)
{
    if (isPrivateFolder(folder.constData())) {
        removeTree(folder);
    }
}

void removePerRunFolders()
{
    for (const QByteArray& folder : perRunFolders()) {
        removeIfOurs(folder);
    }
    perRunFolders().clear();
}

void removeAtExit(const QByteArray& folder)
{
    static const bool registered = std::atexit(removePerRunFolders) == 0;
    Q_UNUSED(registered);
    perRunFolders().push_back(folder);
}

void forget(const QByteArray& folder)
{
    auto& folders = perRunFolders();
    folders.erase(std::remove(folders.begin(), folders.end(), folder), folders.end());
}

// mkdtemp makes it 0700 under a name nobody could have chosen before us; the
// sticky bit of the temporary folder keeps others from replacing it.
QString perRunFolder(const QString& name)
{
    QByteArray folder = QFile::encodeName(temporaryFolder() + QLatin1Char('/') + name) + "-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) {
        return {};
    }
    // mkdir's umask applies to mkdtemp too.
    ::chmod(folder.constData(), 0700);
    const QString path = QFile::decodeName(folder);
    if (!CueFolder::isPrivate(path)) {
        ::rmdir(folder.constData());
        return {};
    }
    removeAtExit(folder);
    return path;
}

} // namespace

CueFolder::CueFolder(const QString& name)
{
    QString folder = runtimeFolder(name);
    if (folder.isEmpty()) {
        folder = perRunFolder(name);
        m_perRun = !folder.isEmpty();
    }
    // Nothing can be created below a file that is no directory.
    m_path = withSeparator(folder.isEmpty() ? noFolder : folder);
}

CueFolder::~CueFolder()
{
    if (m_perRun) {
        const QByteArray folder = QFile::encodeName(m_path.chopped(1));
        forget(folder);
        removeIfOurs(folder);
    }
}

bool CueFolder::restore() const
{
    const QString folder = m_path.chopped(1);
    if (folder == noFolder) {
        return false;
    }
    struct stat info = {};
    const QByteArray native = QFile::encodeName(folder);
    if (::lstat(native.constData(), &info) != 0 && errno == ENOENT) {
        return makePrivateFolder(native);
    }
    return isPrivate(folder);
}

bool CueFolder::isPrivate(const QString& path)
{
    return isPrivateFolder(QFile::encodeName(path).constData());
}
