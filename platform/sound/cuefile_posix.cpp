// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sound/cuefile.h"

#include "platform/system/errors.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include "platform/store/filedescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace CueFile {

bool regularFileExists(const QString& path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

void create(const QString& path, const QByteArray& bytes)
{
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
    if (!file.close() || !written) {
        // Leave nothing half written behind: the next request then tries again.
        ::unlink(nativePath.constData());
        throw EWriteError();
    }
}

} // namespace CueFile
