// SPDX-License-Identifier: GPL-2.0-or-later
#include "bestlist/namenszentrierung.h"

#include "bestlist/bestentafel.h"
#include "platform/controls/characterlimit.h"

#include <QString>

namespace Namenseingabe {

QString zentrieren(const QString& name)
{
    // An emoji is one character of the ten, as the list stores it.
    const qsizetype n = CharacterLimit::count(name);
    if (n >= Bestentafel::Namensbreite) {
        return name;
    }
    const qsizetype vorher = (Bestentafel::Namensbreite - n) / 2;
    const qsizetype nachher = Bestentafel::Namensbreite - n - vorher;
    return QString(vorher, QLatin1Char(' ')) + name + QString(nachher, QLatin1Char(' '));
}

} // namespace Namenseingabe
