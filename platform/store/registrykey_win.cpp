// SPDX-License-Identifier: GPL-2.0-or-later
// The system registry, on Windows. Names and texts go through the ANSI functions in code page
// 1252, as the program holds them.
#include "platform/store/registrykey.h"

#include "platform/store/codepage1252.h"
#include "platform/store/regfile.h"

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

struct RegistryKey::Handle
{
    HKEY m_key = nullptr;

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
    const QByteArray name = Codepage1252::fromUnicode(relative);
    auto handle = std::make_unique<Handle>();
    const LONG result = canCreate ? RegCreateKeyExA(HKEY_CURRENT_USER, name.constData(), 0, nullptr,
                                                    REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                                    nullptr, &handle->m_key, nullptr)
                                  : RegOpenKeyExA(HKEY_CURRENT_USER, name.constData(), 0,
                                                  KEY_ALL_ACCESS, &handle->m_key);
    if (result != ERROR_SUCCESS) {
        handle->m_key = nullptr;
        return false;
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
    const QByteArray valueName = Codepage1252::fromUnicode(name);
    return m_handle && RegQueryValueExA(m_handle->m_key, valueName.constData(), nullptr, nullptr,
                                        nullptr, nullptr) == ERROR_SUCCESS;
}

QByteArray RegistryKey::readString(const QString& name)
{
    if (!m_handle) {
        return {};
    }
    const QByteArray valueName = Codepage1252::fromUnicode(name);
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegQueryValueExA(m_handle->m_key, valueName.constData(), nullptr, &type, nullptr, &size) !=
            ERROR_SUCCESS ||
        size == 0) {
        return {};
    }
    QByteArray data(static_cast<qsizetype>(size), '\0');
    if (RegQueryValueExA(m_handle->m_key, valueName.constData(), nullptr, &type,
                         reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS) {
        throwCannotGet(name);
    }
    data.truncate(static_cast<qsizetype>(size));
    return registryText(RegistryValue{static_cast<quint32>(type), data}, name);
}

void RegistryKey::writeString(const QString& name, const QByteArray& text)
{
    const QByteArray valueName = Codepage1252::fromUnicode(name);
    const QByteArray data = text + '\0';
    if (!m_handle || RegSetValueExA(m_handle->m_key, valueName.constData(), 0, REG_SZ,
                                    reinterpret_cast<const BYTE*>(data.constData()),
                                    static_cast<DWORD>(data.size())) != ERROR_SUCCESS) {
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
