// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sound/cuefile.h"

#include "platform/system/errors.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#ifdef Q_OS_UNIX
#include "platform/store/filedescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFileInfo>
#endif

namespace CueFile {

// Tests for and creates files by path, through system calls on Unix and Qt calls elsewhere.
// Creation succeeds only while nothing has the name, so a caller that found no regular file can
// still get EFCreateError, for instance when a directory stands there. A failed write ends in
// EWriteError after an attempt to remove the new file.
bool regularFileExists(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
#else
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
#endif
}

void create(const QString& path, const QByteArray& bytes)
{
#ifdef Q_OS_UNIX
    const QByteArray nativePath = QFile::encodeName(path);
    constexpr mode_t mode = 0644;
    FileDescriptor file(
        ::open(nativePath.constData(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, mode));
    if (file.get() < 0) {
        throw EFCreateError(path);
    }
    // The umask may have taken bits away; others must be able to read the file.
    if (::fchmod(file.get(), mode) != 0) {
        file.close();
        ::unlink(nativePath.constData());
        throw EFCreateError(path);
    }
    const bool written = writeAll(file.get(), bytes.constData(), bytes.size());
    // close() comes first in the condition so that the descriptor is closed even after a failed
    // write; its own result counts too, as a write error may show only there.
    if (!file.close() || !written) {
        // Leave nothing half written behind: the next request then tries again.
        ::unlink(nativePath.constData());
        throw EWriteError();
    }
#else
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        throw EFCreateError(path);
    }
    // The outcome is kept before close(), which can reset the error state; a short write counts as
    // a failure.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        file.remove();
        throw EWriteError();
    }
#endif
}

} // namespace CueFile
