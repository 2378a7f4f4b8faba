// SPDX-License-Identifier: GPL-2.0-or-later
// The registry kept in a file, for every system but Windows.
#include "platform/store/registrykey.h"

#include "platform/store/filedescriptor.h"
#include "platform/store/regfile.h"
#include "platform/system/errors.h"
#include "platform/system/logcategories.h"
#include "platform/system/quitsignals.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <chrono>
#include <climits>
#include <optional>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Store
{
    QString directory;
    QString file;
    QString key; // full path, "HKEY_CURRENT_USER\Software\..."
};

const QString fileName = QStringLiteral("registry.reg");
// mkostemp's template; whatever bears this name was left by a writer that died.
const QByteArray tempPrefix = QByteArrayLiteral("registry.reg.tmp");
const QByteArray tempTemplate = tempPrefix + "XXXXXX";
// A best list takes a few hundred bytes; a larger file is something else saved under this
// name (a whole registry exported), which would only cost time and memory at every access.
constexpr qint64 maxStoreSize = 1024 * 1024;

bool reached(RegistryKey::SaveStep step)
{
    return !RegistryKey::saveHook || (*RegistryKey::saveHook)(step);
}

// The temporary file a write goes to first; removed unless it became the store.
class TempFile
{
public:
    explicit TempFile(const QByteArray& directory)
        : m_path(directory + '/' + tempTemplate), m_fd(::mkostemp(m_path.data(), O_CLOEXEC))
    {
        if (!m_fd.isOpen()) {
            m_path.clear();
        }
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile()
    {
        m_fd.close();
        if (!m_path.isEmpty()) {
            ::unlink(m_path.constData());
        }
    }

    bool isOpen() const { return m_fd.isOpen(); }
    int fd() const { return m_fd.get(); }
    bool close() { return m_fd.close(); }
    bool renameTo(const QByteArray& target)
    {
        if (::rename(m_path.constData(), target.constData()) != 0) {
            return false;
        }
        m_path.clear();
        return true;
    }

private:
    QByteArray m_path;
    FileDescriptor m_fd;
};

// Creates what is missing of the path, each directory for the user alone.
bool makeDirectory(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat status = {};
    if (::stat(native.constData(), &status) == 0) {
        return S_ISDIR(status.st_mode);
    }
    if (errno != ENOENT) {
        return false;
    }
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash > 0 && !makeDirectory(path.left(slash))) {
        return false;
    }
    if (::mkdir(native.constData(), 0700) != 0) {
        return errno == EEXIST && ::stat(native.constData(), &status) == 0 &&
               S_ISDIR(status.st_mode);
    }
    // The umask must not take the owner's rights away.
    return ::chmod(native.constData(), 0700) == 0;
}

// How long a lock another program holds is waited for. A writer holds it for milliseconds; one
// that holds it longer is stopped (Ctrl+Z, a debugger) or stuck on a slow disk, and waiting for
// it would hang the game. It then goes on as with a store it cannot write: reads without the
// lock (a write replaces the file in one rename) and writes nothing.
constexpr std::chrono::milliseconds lockPatience(2000);
constexpr int lockPollMs = 20;

// The lock found held past the wait. A start and a save each take the lock several times; once
// one wait has given up, the others only try, until the lock has been had again.
QByteArray& lockHeldElsewhere()
{
    static QByteArray path;
    return path;
}

// Takes the lock without blocking, trying again until the wait is over or a quit signal comes.
bool takeLock(int fd, bool exclusive, const QByteArray& path)
{
    const int operation = (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    const bool patient = lockHeldElsewhere() != path;
    const auto deadline = std::chrono::steady_clock::now() + lockPatience;
    for (;;) {
        if (::flock(fd, operation) == 0) {
            if (!patient) {
                lockHeldElsewhere().clear();
                qCInfo(lcStore, "%s is free again", path.constData());
            }
            return true;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EWOULDBLOCK) {
            return false;
        }
        if (!patient) {
            return false;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            lockHeldElsewhere() = path;
            qCInfo(lcStore,
                   "%s is held by another program; the store is read, not written, while it is",
                   path.constData());
            return false;
        }
        if (QuitSignals::arrivedWithin(lockPollMs)) {
            qCInfo(lcStore, "asked to quit while waiting for %s", path.constData());
            return false;
        }
    }
}

// The store's lock, held while the descriptor is open. Readers share it, a writer holds it
// alone from reading the file to replacing it. Opened without blocking and used only when it
// is a regular file: a pipe or a device planted under its name must not hang the start.
FileDescriptor lockStore(const Store& handle, bool exclusive)
{
    const QByteArray path = QFile::encodeName(handle.file + QStringLiteral(".lock"));
    constexpr int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    FileDescriptor fd;
    if (exclusive) {
        fd = FileDescriptor(::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | flags, 0600));
        if (fd.isOpen()) {
            ::fchmod(fd.get(), 0600);
        } else if (errno == EEXIST) {
            fd = FileDescriptor(::open(path.constData(), O_RDWR | flags));
        }
    } else {
        fd = FileDescriptor(::open(path.constData(), O_RDONLY | flags));
    }
    struct stat status = {};
    if (!fd.isOpen() || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        !takeLock(fd.get(), exclusive, path)) {
        return FileDescriptor();
    }
    return fd;
}

struct Contents
{
    enum State { Missing, Present, Unreadable, TooLarge };
    State state = Missing;
    QByteArray bytes;
};

Contents readStore(const QString& file)
{
    const QByteArray path = QFile::encodeName(file);
    // Non-blocking so that a pipe in its place cannot hang us.
    FileDescriptor fd(::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.isOpen()) {
        return {errno == ENOENT ? Contents::Missing : Contents::Unreadable, {}};
    }
    struct stat status = {};
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return {Contents::Unreadable, {}};
    }
    if (status.st_size > maxStoreSize) {
        return {Contents::TooLarge, {}};
    }
    Contents contents{Contents::Present, {}};
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got == 0) {
            return contents;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return {Contents::Unreadable, {}};
        }
        contents.bytes.append(buffer, got);
        // It may be growing while we read.
        if (contents.bytes.size() > maxStoreSize) {
            return {Contents::TooLarge, {}};
        }
    }
}

void logUnusable(const Contents& contents, const QString& file)
{
    if (contents.state == Contents::TooLarge) {
        qCInfo(lcStore, "%s is larger than %lld bytes, no store of ours; left as it is",
               qUtf8Printable(file), static_cast<long long>(maxStoreSize));
    } else {
        qCInfo(lcStore, "cannot read %s; left as it is", qUtf8Printable(file));
    }
}

// The file as it is now; nothing when it is missing or cannot be read or understood.
std::optional<RegistryFile> readLocked(const Store& handle)
{
    // Without a lock file nobody has written yet, and a rename is atomic anyway.
    const FileDescriptor lock = lockStore(handle, false);
    const Contents contents = readStore(handle.file);
    if (contents.state != Contents::Present) {
        return std::nullopt;
    }
    return RegistryFile::parse(contents.bytes);
}

// Only writers create temporary files, and only while they hold the lock alone: whoever holds
// it finds none but those of writers that died.
void removeDeadTempFiles(const QByteArray& directory)
{
    DIR* dir = ::opendir(directory.constData());
    if (!dir) {
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.size() == tempTemplate.size() && name.startsWith(tempPrefix)) {
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

QByteArray directoryOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash > 0 ? path.left(slash) : slash == 0 ? QByteArray("/") : QByteArray(".");
}

// The file a write replaces, its folder and the mode the new file gets.
struct Target
{
    QByteArray path;
    QByteArray directory;
    mode_t mode = 0600;
};

// The store itself, or, when it is a symbolic link (dotfiles kept in one folder), the file
// the link leads to: the link stays, and the file keeps its mode. Nothing for a loop.
std::optional<Target> targetOf(const QString& file)
{
    QByteArray path = QFile::encodeName(file);
    // As many links as the kernel follows in one path.
    for (int links = 0; links <= 40; ++links) {
        struct stat status = {};
        if (::lstat(path.constData(), &status) != 0) {
            if (errno != ENOENT) {
                return std::nullopt;
            }
            return Target{path, directoryOf(path)};
        }
        if (!S_ISLNK(status.st_mode)) {
            return Target{path, directoryOf(path), mode_t(status.st_mode & 07777)};
        }
        char link[PATH_MAX];
        const ssize_t size = ::readlink(path.constData(), link, sizeof link);
        if (size <= 0 || size == ssize_t(sizeof link)) {
            return std::nullopt;
        }
        const QByteArray leadsTo(link, size);
        path = leadsTo.startsWith('/') ? leadsTo : directoryOf(path) + '/' + leadsTo;
    }
    return std::nullopt;
}

// Writes the text to a new file and renames it over the store, syncing both to disk first, so
// that the store is the old or the new file, whole, whenever the writer dies.
bool replaceStore(const Target& target, const QByteArray& text)
{
    TempFile temp(target.directory);
    if (!temp.isOpen() || ::fchmod(temp.fd(), 0600) != 0 ||
        !reached(RegistryKey::SaveStep::TempCreated)) {
        return false;
    }
    if (!writeAll(temp.fd(), text.constData(), text.size()) ||
        !reached(RegistryKey::SaveStep::Written)) {
        return false;
    }
    // Only now the file's own mode, which may not let us write.
    if (::fchmod(temp.fd(), target.mode) != 0 || ::fsync(temp.fd()) != 0 || !temp.close() ||
        !reached(RegistryKey::SaveStep::Synced)) {
        return false;
    }
    if (!temp.renameTo(target.path) || !reached(RegistryKey::SaveStep::Renamed)) {
        return false;
    }
    const FileDescriptor dir(
        ::open(target.directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Some file systems cannot sync a directory; the rename stands all the same.
    return dir.isOpen() && (::fsync(dir.get()) == 0 || errno == EINVAL);
}

// How a change of the store ended.
enum class Outcome {
    Done,    // written, or nothing to write
    Failed,  // the store is as it was
    Refused, // a store its owner made read-only: left as it is, as asked
};

// A store file without write permission for its owner is read and never written; it is said
// once per run, not at every save.
void logReadOnlyOnce(const QByteArray& path)
{
    static QByteArray logged;
    if (logged != path) {
        logged = path;
        qCInfo(lcStore, "%s is read-only; read, never written", path.constData());
    }
}

// Without a lock of our own (a read-only folder, a full disk, something that is no file under
// the lock's name) the store is only read: a change that leaves it as it is still succeeds.
template<typename Change>
Outcome changeWithoutWriting(const Store& handle, Change change)
{
    std::optional<RegistryFile> file = readLocked(handle);
    if (!file || !file->isClean()) {
        qCInfo(lcStore, "cannot lock %s.lock", qUtf8Printable(handle.file));
        return Outcome::Failed;
    }
    const QByteArray before = file->text();
    if (change(*file) && file->text() == before) {
        return Outcome::Done;
    }
    qCInfo(lcStore, "cannot lock %s.lock; %s is read, not written", qUtf8Printable(handle.file),
           qUtf8Printable(handle.file));
    return Outcome::Failed;
}

// Changes the file as it is now under the lock and writes it back if that changed anything.
// When it cannot be read, understood or written it is left as it is.
template<typename Change>
Outcome update(const Store& handle, Change change)
{
    if (!makeDirectory(handle.directory)) {
        qCInfo(lcStore, "cannot make the folder %s", qUtf8Printable(handle.directory));
        return Outcome::Failed;
    }
    const FileDescriptor lock = lockStore(handle, true);
    if (!lock.isOpen()) {
        return changeWithoutWriting(handle, change);
    }
    if (!reached(RegistryKey::SaveStep::Locked)) {
        qCInfo(lcStore, "cannot lock %s.lock", qUtf8Printable(handle.file));
        return Outcome::Failed;
    }
    const Contents contents = readStore(handle.file);
    if (contents.state == Contents::Unreadable || contents.state == Contents::TooLarge) {
        logUnusable(contents, handle.file);
        return Outcome::Failed;
    }
    std::optional<RegistryFile> file =
        contents.state == Contents::Missing ? RegistryFile() : RegistryFile::parse(contents.bytes);
    if (!file || !file->isClean() || !change(*file)) {
        qCInfo(lcStore, "cannot %s %s; left as it is",
               file && file->isClean() ? "change" : "understand", qUtf8Printable(handle.file));
        return Outcome::Failed;
    }
    const QByteArray text = file->text();
    if (contents.state == Contents::Present && text == contents.bytes) {
        return Outcome::Done;
    }
    const std::optional<Target> target = targetOf(handle.file);
    if (!target) {
        qCInfo(lcStore, "%s leads nowhere; left as it is", qUtf8Printable(handle.file));
        return Outcome::Failed;
    }
    if ((target->mode & S_IWUSR) == 0) {
        logReadOnlyOnce(target->path);
        return Outcome::Refused;
    }
    removeDeadTempFiles(target->directory);
    if (!replaceStore(*target, text)) {
        qCInfo(lcStore, "cannot write %s; left as it is", target->path.constData());
        return Outcome::Failed;
    }
    return Outcome::Done;
}

// Where the key is kept; nothing for a path outside "Software\<Vendor>".
std::optional<Store> locate(const QString& path)
{
    QString relative = path;
    if (relative.startsWith(QLatin1Char('\\'))) {
        relative.remove(0, 1);
    }
    while (relative.endsWith(QLatin1Char('\\'))) {
        relative.chop(1);
    }
    // Names end up as lines of the file and a folder name: no line breaks, no path tricks.
    for (const QChar c : relative) {
        if (c.unicode() < 0x20) {
            return std::nullopt;
        }
    }
    const QStringList parts = relative.split(QLatin1Char('\\'));
    if (parts.size() < 2 || parts.front().compare(u"Software", Qt::CaseInsensitive) != 0 ||
        parts.contains(QString())) {
        return std::nullopt;
    }
    const QString& vendor = parts[1];
    if (vendor == u"." || vendor == u".." || vendor.contains(QLatin1Char('/'))) {
        return std::nullopt;
    }
    // Read each time: the environment may change, tests change it for every case.
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(base)) {
        const QString home = qEnvironmentVariable("HOME");
        if (!QDir::isAbsolutePath(home)) {
            return std::nullopt;
        }
        base = home + QStringLiteral("/.config");
    }
    Store store;
    store.directory = QDir::cleanPath(base + QLatin1Char('/') + vendor);
    store.file = store.directory + QLatin1Char('/') + fileName;
    store.key = QStringLiteral("HKEY_CURRENT_USER\\") + relative;
    return store;
}

} // namespace

struct RegistryKey::Handle : Store
{
};

RegistryKey::RegistryKey() = default;

RegistryKey::~RegistryKey() = default;

bool RegistryKey::openKey(const QString& path, bool canCreate)
{
    closeKey();
    const std::optional<Store> store = locate(path);
    if (!store) {
        qCInfo(lcStore, "no place for the key %s", qUtf8Printable(path));
        return false;
    }
    auto handle = std::make_unique<Handle>(Handle{*store});
    if (canCreate) {
        const QString& key = handle->key;
        const Outcome created = update(*handle, [&key](RegistryFile& file) {
            file.addKey(key);
            return file.hasKey(key);
        });
        if (created != Outcome::Done) {
            return false;
        }
    } else {
        const std::optional<RegistryFile> file = readLocked(*handle);
        if (!file || !file->isClean() || !file->hasKey(handle->key)) {
            return false;
        }
    }
    m_handle = std::move(handle);
    return true;
}

void RegistryKey::closeKey()
{
    m_handle.reset();
}

bool RegistryKey::valueExists(const QString& name) const
{
    if (!m_handle) {
        return false;
    }
    const std::optional<RegistryFile> file = readLocked(*m_handle);
    return file && file->value(m_handle->key, name).exists;
}

QByteArray RegistryKey::readString(const QString& name)
{
    if (!m_handle) {
        return {};
    }
    const std::optional<RegistryFile> file = readLocked(*m_handle);
    if (!file) {
        return {};
    }
    const RegistryFile::Lookup found = file->value(m_handle->key, name);
    if (!found.exists) {
        return {};
    }
    if (!found.decoded) {
        throwCannotGet(name);
    }
    return registryText(found.value, name);
}

void RegistryKey::writeString(const QString& name, const QByteArray& text)
{
    writeStrings({{name, text}});
}

void RegistryKey::writeStrings(const Texts& texts)
{
    if (texts.empty()) {
        return;
    }
    // A store that cannot be written fails on the first value, as separate writes would.
    QString failed = texts.front().first;
    const auto setAll = [&](RegistryFile& file) {
        for (const auto& [name, text] : texts) {
            if (!file.setValue(m_handle->key, name, RegistryValue{RegistryType::Sz, text + '\0'})) {
                failed = name;
                return false;
            }
        }
        return true;
    };
    // A store kept read-only on purpose is not written, and that is no error.
    if (!m_handle || update(*m_handle, setAll) == Outcome::Failed) {
        throwCannotSet(failed);
    }
}

void RegistryKey::updateStrings(const std::vector<QString>& names, const Change& change)
{
    if (names.empty()) {
        return;
    }
    QString failed = names.front();
    const auto readAndSet = [&](RegistryFile& file) {
        Values read;
        for (const QString& name : names) {
            const RegistryFile::Lookup found = file.value(m_handle->key, name);
            std::optional<QByteArray> text;
            if (!found.exists) {
                text = QByteArray();
            } else if (found.decoded) {
                try {
                    text = registryText(found.value, name);
                } catch (const ERegistryException&) {
                    // Of another type: no text to read, and for the change to decide on.
                }
            }
            read.push_back(text);
        }
        const Values texts = change(read);
        for (std::size_t i = 0; i < texts.size() && i < names.size(); ++i) {
            if (texts[i] && !file.setValue(m_handle->key, names[i],
                                           RegistryValue{RegistryType::Sz, *texts[i] + '\0'})) {
                failed = names[i];
                return false;
            }
        }
        return true;
    };
    if (!m_handle || update(*m_handle, readAndSet) == Outcome::Failed) {
        throwCannotSet(failed);
    }
}
