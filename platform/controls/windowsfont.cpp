// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/controls/windowsfont.h"

#include <QFontDatabase>
#include <QHash>
#include <QString>

namespace {

// Faces drawn in the same widths as the Windows font, most alike first:
// Liberation Sans has Arial's metrics, and Arial is on every Windows.
QStringList standIns(const QString& family)
{
    static const QHash<QString, QStringList> standIns = {
        {QStringLiteral("MS Sans Serif"),
         {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")}},
        {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")}},
    };
    return standIns.value(family);
}

// Installed, and drawn at every size. Windows has "MS Sans Serif" as a bitmap
// face of a few sizes only, which would draw the labels at another size and
// weight than they are laid out for.
bool usable(const QStringList& installed, const QString& family)
{
    return installed.contains(family, Qt::CaseInsensitive) &&
           QFontDatabase::isSmoothlyScalable(family);
}

QString chooseFamily(const QString& family)
{
    // The font database is read for the first text anyway; asking it for its
    // families costs next to nothing after that.
    const QStringList installed = QFontDatabase::families();
    if (usable(installed, family)) {
        return family;
    }
    for (const QString& other : standIns(family)) {
        if (usable(installed, other)) {
            return other;
        }
    }
    // Nothing better is there: the system's own choice for the name is as good as any.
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
