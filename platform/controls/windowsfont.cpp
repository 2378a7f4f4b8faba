// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/controls/windowsfont.h"

#include <QFontDatabase>
#include <QHash>
#include <QString>

namespace {

QString standIn(const QString& family)
{
    static const QHash<QString, QString> standIns = {
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
    };
    return standIns.value(family);
}

QString chooseFamily(const QString& family)
{
    // The font database is read for the first text anyway; asking it for its
    // families costs next to nothing after that.
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(family, Qt::CaseInsensitive)) {
        return family;
    }
    const QString other = standIn(family);
    if (!other.isEmpty() && installed.contains(other, Qt::CaseInsensitive)) {
        return other;
    }
    // Neither is there: the system's own fallback for the name is as good as any.
    return family;
}

} // namespace

namespace WindowsFont {

QString installedFamily(const QString& family)
{
    // One lookup per name for the run; fonts are not installed under a running game.
    static QHash<QString, QString> chosen;
    auto found = chosen.constFind(family);
    if (found == chosen.constEnd()) {
        found = chosen.insert(family, chooseFamily(family));
    }
    return *found;
}

QFont get(const QString& family, int pixels, bool bold, bool underline)
{
    QFont font(installedFamily(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

} // namespace WindowsFont
