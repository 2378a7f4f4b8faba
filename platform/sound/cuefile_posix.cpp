// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sound/cuefile.h"

#include "platform/sound/cuefile_common.h"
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

bool isCutShort(const QString& path)
{
    const QByteArray nativePath = QFile::encodeName(path);
    const FileDescriptor file(
        ::open(nativePath.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info = {};
    if (!file.isOpen() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    char head[12] = {};
    const ssize_t got = ::pread(file.get(), head, sizeof head, 0);
    return got >= 0 && isCutShortWave(QByteArray(head, int(got)), qint64(info.st_size));
}

void create(const QString& path, const QByteArray& bytes)
{
    const QByteArray nativePath = QFile::encodeName(path);
    QByteArray tempPath = nativePath + ".XXXXXX";
    FileDescriptor file(::mkostemp(tempPath.data(), O_CLOEXEC));
    if (!file.isOpen()) {
        throw EFCreateError(path);
    }
    // mkostemp makes it 0600; others must be able to read the file (the sound server).
    constexpr mode_t mode = 0644;
    if (::fchmod(file.get(), mode) != 0) {
        file.close();
        ::unlink(tempPath.constData());
        throw EFCreateError(path);
    }
    const bool written = writeAll(file.get(), bytes.constData(), bytes.size());
    if (!file.close() || !written) {
        ::unlink(tempPath.constData());
        throw EWriteError();
    }
    // Replaces nothing but a regular file (one cut short): a directory or a
    // link of the name stays, and the cue cannot be had.
    struct stat info = {};
    const bool inTheWay = ::lstat(nativePath.constData(), &info) == 0 && !S_ISREG(info.st_mode);
    if (inTheWay || ::rename(tempPath.constData(), nativePath.constData()) != 0) {
        ::unlink(tempPath.constData());
        throw EFCreateError(path);
    }
}

} // namespace CueFile
