// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Value types, numbered as the registry numbers them.
namespace RegistryType {
constexpr quint32 None = 0;
constexpr quint32 Sz = 1;
constexpr quint32 ExpandSz = 2;
constexpr quint32 Binary = 3;
constexpr quint32 Dword = 4;
constexpr quint32 MultiSz = 7;
} // namespace RegistryType

// A value as the registry holds it: a type and raw bytes.
struct RegistryValue
{
    quint32 type = RegistryType::None;
    QByteArray data;
};

// What both stores do with a value read as text: the data of a string value up to its first
// NUL, not expanded; empty for empty data. Throws ERegistryException for other types.
QByteArray registryText(const RegistryValue& value, const QString& name);

// The errors of reading and writing a value, with the value's name.
[[noreturn]] void throwCannotGet(const QString& name);
[[noreturn]] void throwCannotSet(const QString& name);
