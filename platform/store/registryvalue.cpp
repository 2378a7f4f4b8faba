// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/store/registryvalue.h"

#include "platform/system/errors.h"

// Reads registry bytes as text and raises the stores' errors. Empty data returns before the type
// check, so a value without bytes never throws, whatever its type.
QByteArray registryText(const RegistryValue& value, const QString& name)
{
    if (value.data.isEmpty()) {
        return {};
    }
    if (value.type != RegistryType::Sz && value.type != RegistryType::ExpandSz) {
        throw ERegistryException(
            QStringLiteral("Ung\u00fcltiger Datentyp f\u00fcr '%1'").arg(name));
    }
    // With "ab\0cd" this gives "ab"; data without a NUL comes back whole.
    const qsizetype end = value.data.indexOf('\0');
    return end < 0 ? value.data : value.data.left(end);
}

void throwCannotGet(const QString& name)
{
    throw ERegistryException(QStringLiteral("Konnte Daten f\u00fcr '%1' nicht holen").arg(name));
}

void throwCannotSet(const QString& name)
{
    throw ERegistryException(QStringLiteral("Konnte Daten f\u00fcr '%1' nicht setzen").arg(name));
}
