// SPDX-License-Identifier: GPL-2.0-or-later
#include "bestlist/namenszentrierung.h"

#include "bestlist/bestentafel.h"

#include <QString>

namespace Namenseingabe {

QString zentrieren(const QString& name)
{
    const qsizetype n = name.size();
    if (n >= Bestentafel::Namensbreite) {
        return name;
    }
    // The halving rounds down and the remainder goes behind the name: "Emilia" leaves 4 blanks, 2
    // and 2, while "Paula" leaves 5, 2 before and 3 after.
    const qsizetype vorher = (Bestentafel::Namensbreite - n) / 2;
    const qsizetype nachher = Bestentafel::Namensbreite - n - vorher;
    return QString(vorher, QLatin1Char(' ')) + name + QString(nachher, QLatin1Char(' '));
}

} // namespace Namenseingabe
