// SPDX-License-Identifier: GPL-2.0-or-later
// The system registry, on Windows. The program holds its texts in code page 1252; they are
// stored through the wide functions, converted by our own codec, so that a name with ü, ß or €
// is stored the same whatever code page the machine runs in.
#include "platform/store/registrykey.h"

#include "platform/store/codepage1252.h"
#include "platform/store/registryvalue.h"
#include "platform/system/errors.h"
#include "platform/system/logcategories.h"

#include <QByteArray>
#include <QString>

#include <utility>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {

LPCWSTR wide(const QString& text)
{
    return reinterpret_cast<LPCWSTR>(text.utf16());
}

// The data of a value whose size was asked for. A value that grows between the question and
// the read is read again at its new size.
bool readData(HKEY key, const QString& name, DWORD& type, DWORD size, QByteArray& data)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        data.resize(qsizetype(size));
        const LONG result = RegQueryValueExW(key, wide(name), nullptr, &type,
                                             reinterpret_cast<BYTE*>(data.data()), &size);
        if (result == ERROR_SUCCESS) {
            data.truncate(qsizetype(size));
            return true;
        }
        if (result != ERROR_MORE_DATA) {
            return false;
        }
    }
    return false;
}

// The text of a wide string value up to its first NUL, in code page 1252.
QByteArray narrowText(const QByteArray& data)
{
    QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(data.constData()), data.size() / 2);
    const qsizetype end = text.indexOf(QChar(u'\0'));
    if (end >= 0) {
        text.truncate(end);
    }
    return Codepage1252::fromUnicode(text);
}

// How long another program's change of the same key is waited for; one that takes longer is
// stopped or hangs, and the change goes ahead without it.
constexpr DWORD changePatienceMs = 2000;

// A mutex of the key's name in this session's namespace, held from the read of a change to its
// write, so that copies of the program each change the list as the other left it.
class KeyMutex
{
public:
    explicit KeyMutex(const QString& key)
    {
        // Only the namespace is separated by a backslash; the name is the key's, in any case.
        QString path = key.toLower();
        path.replace(u'\\', u'/');
        const QString name = QStringLiteral("Local\\RegistryKey:") + path;
        m_mutex = CreateMutexW(nullptr, FALSE, wide(name));
        if (!m_mutex) {
            return;
        }
        const DWORD waited = WaitForSingleObject(m_mutex, changePatienceMs);
        // Abandoned: its holder died, and the registry's values are each whole all the same.
        m_owned = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
        if (!m_owned) {
            qCInfo(lcStore, "another program holds %s; changed without waiting for it",
                   qUtf8Printable(name));
        }
    }
    KeyMutex(const KeyMutex&) = delete;
    KeyMutex& operator=(const KeyMutex&) = delete;
    ~KeyMutex()
    {
        if (m_owned) {
            ReleaseMutex(m_mutex);
        }
        if (m_mutex) {
            CloseHandle(m_mutex);
        }
    }

private:
    HANDLE m_mutex = nullptr;
    bool m_owned = false;
};

} // namespace

struct RegistryKey::Handle
{
    HKEY m_key = nullptr;
    QString m_path; // below HKEY_CURRENT_USER, without separators at its ends

    Handle() = default;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle()
    {
        if (m_key) {
            RegCloseKey(m_key);
        }
    }
};

RegistryKey::RegistryKey() = default;

RegistryKey::~RegistryKey() = default;

bool RegistryKey::openKey(const QString& path, bool canCreate)
{
    closeKey();
    QString relative = path;
    if (relative.startsWith(QLatin1Char('\\'))) {
        relative.remove(0, 1);
    }
    while (relative.endsWith(QLatin1Char('\\'))) {
        relative.chop(1);
    }
    // Read and write, nothing more: the key is never deleted, nor its security changed.
    constexpr REGSAM access = KEY_READ | KEY_WRITE;
    auto handle = std::make_unique<Handle>();
    const LONG result =
        canCreate
            ? RegCreateKeyExW(HKEY_CURRENT_USER, wide(relative), 0, nullptr,
                              REG_OPTION_NON_VOLATILE, access, nullptr, &handle->m_key, nullptr)
            : RegOpenKeyExW(HKEY_CURRENT_USER, wide(relative), 0, access, &handle->m_key);
    if (result != ERROR_SUCCESS) {
        handle->m_key = nullptr;
        return false;
    }
    handle->m_path = relative;
    m_handle = std::move(handle);
    return true;
}

void RegistryKey::closeKey()
{
    m_handle.reset();
}

bool RegistryKey::valueExists(const QString& name) const
{
    return m_handle && RegQueryValueExW(m_handle->m_key, wide(name), nullptr, nullptr, nullptr,
                                        nullptr) == ERROR_SUCCESS;
}

QByteArray RegistryKey::readString(const QString& name)
{
    if (!m_handle) {
        return {};
    }
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegQueryValueExW(m_handle->m_key, wide(name), nullptr, &type, nullptr, &size) !=
            ERROR_SUCCESS ||
        size == 0) {
        return {};
    }
    QByteArray data;
    if (!readData(m_handle->m_key, name, type, size, data)) {
        throwCannotGet(name);
    }
    RegistryValue value{quint32(type), data};
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
        value.data = narrowText(data);
        if (value.data.isEmpty()) {
            return {};
        }
    }
    return registryText(value, name);
}

void RegistryKey::writeString(const QString& name, const QByteArray& text)
{
    const QString data = Codepage1252::toUnicode(text) + QChar(u'\0');
    if (!m_handle || RegSetValueExW(m_handle->m_key, wide(name), 0, REG_SZ,
                                    reinterpret_cast<const BYTE*>(data.utf16()),
                                    DWORD(data.size() * sizeof(char16_t))) != ERROR_SUCCESS) {
        throwCannotSet(name);
    }
}

void RegistryKey::writeStrings(const Texts& texts)
{
    // The system registry has no replace of its own: each value is set on its own.
    for (const auto& [name, text] : texts) {
        writeString(name, text);
    }
}

void RegistryKey::updateStrings(const std::vector<QString>& names, const Change& change)
{
    if (!m_handle) {
        if (!names.empty()) {
            throwCannotSet(names.front());
        }
        return;
    }
    const KeyMutex held(m_handle->m_path);
    Values read;
    for (const QString& name : names) {
        try {
            read.push_back(readString(name));
        } catch (const ERegistryException&) {
            // Of another type, or unreadable: no text for the change to decide on.
            read.push_back(std::nullopt);
        }
    }
    const Values texts = change(read);
    // Each value on its own, as the system registry has no replace of several; one that reads
    // as given already is left as it is.
    for (std::size_t i = 0; i < texts.size() && i < names.size(); ++i) {
        if (texts[i] && read[i] != texts[i]) {
            writeString(names[i], *texts[i]);
        }
    }
}
