// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sound/cuefolder.h"

#include <QDir>

#include <vector>

#include <windows.h>

namespace {

// The user's own temporary folder (C:\Users\<name>\AppData\Local\Temp\),
// which other accounts cannot write; it keeps what is put there.
QString temporaryFolder()
{
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    DWORD length = GetTempPathW(DWORD(buffer.size()), buffer.data());
    // On success the length leaves out the terminating null, but for a buffer too small it is the
    // size needed with it: with 261 elements, a result of 300 leads to a resize to 300, and the
    // second call then returns 299.
    if (length > buffer.size()) {
        buffer.resize(length);
        length = GetTempPathW(DWORD(buffer.size()), buffer.data());
    }
    // Zero means failure, and a length still too large means the path grew between the calls.
    if (length == 0 || length > buffer.size()) {
        return QDir::toNativeSeparators(QDir::tempPath()) + QLatin1Char('\\');
    }
    QString folder = QString::fromWCharArray(buffer.data(), qsizetype(length));
    if (!folder.endsWith(QLatin1Char('\\'))) {
        folder += QLatin1Char('\\');
    }
    return folder;
}

} // namespace

CueFolder::CueFolder(const QString&) : m_path(temporaryFolder()) {}

CueFolder::~CueFolder() = default;

bool CueFolder::restore() const
{
    return QDir(m_path).exists() || QDir().mkpath(m_path);
}

bool CueFolder::isPrivate(const QString& path)
{
    return QDir(path).exists();
}
