// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sound/cuefolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/file.h>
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

// A folder others may write is safe for our per-run folder only with the sticky bit, which
// keeps them from moving or removing what is ours.
bool usableTemporaryFolder(const QString& folder)
{
    const QByteArray native = QFile::encodeName(folder);
    struct stat info = {};
    if (::stat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        ::access(native.constData(), W_OK | X_OK) != 0) {
        return false;
    }
    return (info.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (info.st_mode & S_ISVTX) != 0;
}

const QString systemTemporaryFolder = QStringLiteral("/tmp");

// $TMPDIR when it names a folder we may use, else /tmp, as other programs do: a variable left
// over from another session or account (su, sudo -E) must not cost the game its sounds.
QString temporaryFolder()
{
    const QString temp = qEnvironmentVariable("TMPDIR");
    if (QDir::isAbsolutePath(temp) && usableTemporaryFolder(QDir::cleanPath(temp))) {
        return QDir::cleanPath(temp);
    }
    return systemTemporaryFolder;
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

// A folder made for a run is locked (flock on the folder itself) while its run lives, so that
// a later start can tell the folders of runs that were killed and remove them.
struct PerRunFolder
{
    QByteArray path;
    int lock = -1;
};

// The per-run folders of this process. Qt ends the program with exit() when
// the X server goes away, past every destructor on the stack; the exit
// handler removes what is left then. Never freed: the handler may run after
// the statics are gone.
std::vector<PerRunFolder>& perRunFolders()
{
    static auto* folders = new std::vector<PerRunFolder>;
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
    for (const PerRunFolder& folder : perRunFolders()) {
        removeIfOurs(folder.path);
    }
    perRunFolders().clear();
}

// Locks the folder for as long as this run lives; the lock goes with the process, however it
// ends. False when the folder cannot be locked, which a later start would take for a dead run's.
bool removeAtExit(const QByteArray& folder)
{
    const int lock = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        if (lock >= 0) {
            ::close(lock);
        }
        return false;
    }
    static const bool registered = std::atexit(removePerRunFolders) == 0;
    Q_UNUSED(registered);
    perRunFolders().push_back({folder, lock});
    return true;
}

// After its folder is removed: the lock is let go last.
void forget(const QByteArray& folder)
{
    auto& folders = perRunFolders();
    const auto gone = std::remove_if(folders.begin(), folders.end(),
                                     [&folder](const PerRunFolder& f) { return f.path == folder; });
    for (auto it = gone; it != folders.end(); ++it) {
        ::close(it->lock);
    }
    folders.erase(gone, folders.end());
}

// A folder this young may belong to a run that has made it and not yet locked it, or to a run
// of a version that did not lock its folder yet.
constexpr time_t lockGraceSeconds = 10 * 60;

// The folders that runs of ours left behind when they were killed, in one temporary folder:
// named as we name them, a real folder (no link), the user's own with the mode we give it, no
// longer locked by a live run and older than the moment a run takes to lock it. Anything else
// under such a name is left alone.
void removeFoldersOfDeadRuns(const QString& temporary, const QString& name)
{
    const QByteArray parent = QFile::encodeName(temporary);
    DIR* dir = ::opendir(parent.constData());
    if (!dir) {
        return;
    }
    const QByteArray prefix = QFile::encodeName(name) + '-';
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray entryName(entry->d_name);
        // mkdtemp's six characters.
        if (entryName.size() != prefix.size() + 6 || !entryName.startsWith(prefix)) {
            continue;
        }
        struct stat info = {};
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
            (info.st_mode & 07777) != 0700 || info.st_mtime > now - lockGraceSeconds) {
            continue;
        }
        const int lock =
            ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (lock < 0) {
            continue;
        }
        struct stat opened = {};
        // Held while it is removed, so that a start beside us leaves it to us.
        if (::fstat(lock, &opened) == 0 && opened.st_dev == info.st_dev &&
            opened.st_ino == info.st_ino && ::flock(lock, LOCK_EX | LOCK_NB) == 0) {
            removeTree(parent + '/' + entryName);
        }
        ::close(lock);
    }
    ::closedir(dir);
}

// mkdtemp makes it 0700 under a name nobody could have chosen before us; the
// sticky bit of the temporary folder keeps others from replacing it.
QString perRunFolderIn(const QString& temporary, const QString& name)
{
    QByteArray folder = QFile::encodeName(temporary + QLatin1Char('/') + name) + "-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) {
        return {};
    }
    // mkdir's umask applies to mkdtemp too.
    ::chmod(folder.constData(), 0700);
    const QString path = QFile::decodeName(folder);
    if (!CueFolder::isPrivate(path) || !removeAtExit(folder)) {
        ::rmdir(folder.constData());
        return {};
    }
    return path;
}

// In /tmp when $TMPDIR passed the checks and still would not take it (a full or read-only disk).
QString perRunFolder(const QString& name)
{
    const QString temporary = temporaryFolder();
    const QString folder = perRunFolderIn(temporary, name);
    if (folder.isEmpty() && temporary != systemTemporaryFolder) {
        return perRunFolderIn(systemTemporaryFolder, name);
    }
    return folder;
}

} // namespace

CueFolder::CueFolder(const QString& name) : m_name(name)
{
    removeFoldersOfDeadRuns(temporaryFolder(), name);
    if (temporaryFolder() != systemTemporaryFolder) {
        removeFoldersOfDeadRuns(systemTemporaryFolder, name);
    }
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
    dropPerRunFolder();
}

void CueFolder::dropPerRunFolder()
{
    if (m_perRun) {
        const QByteArray folder = QFile::encodeName(m_path.chopped(1));
        removeIfOurs(folder);
        forget(folder);
        m_perRun = false;
    }
}

bool CueFolder::restore()
{
    const QString folder = m_path.chopped(1);
    if (folder == noFolder) {
        return false;
    }
    struct stat info = {};
    const QByteArray native = QFile::encodeName(folder);
    if (::lstat(native.constData(), &info) != 0 && errno == ENOENT && makePrivateFolder(native)) {
        return true;
    }
    if (isPrivate(folder)) {
        return true;
    }
    // The name is taken, by another account or by something that is not ours alone: a fresh
    // folder under a name nobody knows yet, never the old one again.
    const QString fresh = perRunFolder(m_name);
    if (fresh.isEmpty()) {
        return false;
    }
    dropPerRunFolder();
    m_path = withSeparator(fresh);
    m_perRun = true;
    return true;
}

bool CueFolder::isPrivate(const QString& path)
{
    return isPrivateFolder(QFile::encodeName(path).constData());
}
