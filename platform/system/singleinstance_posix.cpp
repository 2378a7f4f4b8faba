// SPDX-License-Identifier: GPL-2.0-or-later
// One copy for each user and display: a lock file and a Unix socket beside it.
#include "platform/system/singleinstance.h"

#include "platform/store/filedescriptor.h"
#include "platform/system/logcategories.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A real folder (no link) of the user's that nobody else may write.
bool isOwnFolder(const QByteArray& path)
{
    struct stat info = {};
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The runtime folder, the user's alone for as long as he is logged in; else his configuration
// folder, where the game keeps its store too. Nothing when neither is his alone.
QByteArray lockFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime)) {
        const QByteArray folder = QFile::encodeName(QDir::cleanPath(runtime));
        if (isOwnFolder(folder)) {
            return folder;
        }
    }
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(config)) {
        const QString home = qEnvironmentVariable("HOME");
        if (!QDir::isAbsolutePath(home)) {
            return {};
        }
        config = home + QStringLiteral("/.config");
    }
    config = QDir::cleanPath(config);
    QDir().mkpath(config);
    const QByteArray folder = QFile::encodeName(config);
    return isOwnFolder(folder) ? folder : QByteArray();
}

// The desktop session: its display as the environment names it, without the screen (":0.0"
// is ":0"), made fit for a file name.
QByteArray sessionName()
{
    QByteArray display = qgetenv("WAYLAND_DISPLAY");
    if (display.isEmpty()) {
        display = qgetenv("DISPLAY");
        const qsizetype colon = display.lastIndexOf(':');
        const qsizetype dot = colon < 0 ? -1 : display.indexOf('.', colon);
        if (dot > colon) {
            display.truncate(dot);
        }
    }
    if (display.isEmpty()) {
        display = "console";
    }
    for (char& c : display) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == ':';
        if (!plain) {
            c = '_';
        }
    }
    return display;
}

bool socketAddress(const QByteArray& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()) + 1);
    return true;
}

// Tells the copy that runs to come to the front: a connection is the whole message.
void knock(const QByteArray& path)
{
    sockaddr_un address;
    const FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socketAddress(path, address) || !fd.isOpen() ||
        ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        qCInfo(lcDesktop, "another copy runs, and cannot be reached at %s", path.constData());
        return;
    }
    const char request = 'r';
    // Closing the connection delivers it.
    writeAll(fd.get(), &request, 1);
}

// Only a copy of this user's may ask.
bool fromThisUser(int fd)
{
    ucred peer = {};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

} // namespace

struct SingleInstance::State
{
    FileDescriptor lock;
    FileDescriptor listener;
    QByteArray socketPath;
    std::unique_ptr<QSocketNotifier> notifier;
    QPointer<QWidget> window;

    void listen(const QByteArray& path);
    void answer();
};

void SingleInstance::State::listen(const QByteArray& path)
{
    sockaddr_un address;
    if (!socketAddress(path, address)) {
        qCInfo(lcDesktop, "%s is too long a path for a socket; later starts cannot raise us",
               path.constData());
        return;
    }
    // With the lock ours, a socket under the name is one a killed copy left; anything else is
    // not ours to remove.
    struct stat info = {};
    if (::lstat(path.constData(), &info) == 0) {
        if (!S_ISSOCK(info.st_mode) || ::unlink(path.constData()) != 0) {
            qCInfo(lcDesktop, "%s is in the way; later starts cannot raise us", path.constData());
            return;
        }
    }
    FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd.isOpen() ||
        ::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        qCInfo(lcDesktop, "cannot listen at %s: %s", path.constData(), std::strerror(errno));
        return;
    }
    socketPath = path;
    if (::chmod(path.constData(), 0600) != 0 || ::listen(fd.get(), 4) != 0) {
        qCInfo(lcDesktop, "cannot listen at %s: %s", path.constData(), std::strerror(errno));
        return;
    }
    listener = std::move(fd);
    notifier = std::make_unique<QSocketNotifier>(listener.get(), QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, [this] { answer(); });
}

void SingleInstance::State::answer()
{
    bool asked = false;
    for (;;) {
        const FileDescriptor connection(
            ::accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!connection.isOpen()) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        asked = asked || fromThisUser(connection.get());
    }
    if (asked) {
        SingleInstance::bringToFront(window);
    }
}

SingleInstance::SingleInstance(const QString& name, const QString&)
    : m_state(std::make_unique<State>())
{
    const QByteArray folder = lockFolder();
    if (folder.isEmpty()) {
        qCInfo(lcDesktop, "no folder of the user's own for the lock; every start runs");
        return;
    }
    const QByteArray base = folder + '/' + QFile::encodeName(name) + '-' + sessionName();
    const QByteArray lockPath = base + ".lock";
    FileDescriptor lock(::open(lockPath.constData(),
                               O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK,
                               0600));
    struct stat info = {};
    if (!lock.isOpen() || ::fstat(lock.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != ::geteuid()) {
        qCInfo(lcDesktop, "cannot use %s as a lock; every start runs", lockPath.constData());
        return;
    }
    while (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) {
            continue;
        }
        if (errno == EWOULDBLOCK) {
            m_anotherRuns = true;
            knock(base + ".socket");
        } else {
            qCInfo(lcDesktop, "cannot lock %s: %s; every start runs", lockPath.constData(),
                   std::strerror(errno));
        }
        return;
    }
    m_state->lock = std::move(lock);
    m_state->listen(base + ".socket");
}

SingleInstance::~SingleInstance()
{
    // The socket goes while the lock is still ours, so that no later copy's goes with it.
    m_state->notifier.reset();
    if (m_state->listener.isOpen()) {
        m_state->listener.close();
        ::unlink(m_state->socketPath.constData());
    }
}

void SingleInstance::raiseOnRequest(QWidget& window)
{
    m_state->window = &window;
}
