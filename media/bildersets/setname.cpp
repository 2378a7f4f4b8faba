// SPDX-License-Identifier: GPL-2.0-or-later
#include "media/bildersets/setname.h"

#include <QRegularExpression>

namespace {

// Makes a folder's name fit to be the name of a set's own folder. The order of the steps matters:
// forbidden characters become blanks before blanks are collapsed, and the ends are stripped after
// the cut, which may itself leave a blank or dot there.
constexpr qsizetype LaengsterName = 64;

bool geraetename(const QString& name)
{
    static const QRegularExpression geraet(QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9]|LPT[0-9])$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return geraet.match(name).hasMatch();
}

} // namespace

QString Setname::ausOrdner(const QString& ordnername)
{
    QString name;
    for (const QChar c : ordnername) {
        // A blank instead of nothing keeps words apart: "Zoo/Tiere" becomes "Zoo Tiere".
        const bool verboten = c.unicode() < 0x20 || c.category() == QChar::Other_Control ||
                              QStringLiteral("/\\:*?\"<>|").contains(c);
        name += verboten ? QChar(u' ') : c;
    }
    name = name.simplified().left(LaengsterName);
    // Dots and blanks at either end: no "..", no hidden name, none Windows drops.
    while (!name.isEmpty() && (name.front() == u'.' || name.front() == u' ')) {
        name.remove(0, 1);
    }
    while (!name.isEmpty() && (name.back() == u'.' || name.back() == u' ')) {
        name.chop(1);
    }
    if (name.isEmpty()) {
        return QStringLiteral("Eigene Bilder");
    }
    // Windows reserves a device name with an extension too, so only the part before the first dot
    // counts: "con.alt" becomes "Bilder con.alt". The prefix may take the name past LaengsterName.
    if (geraetename(name.section(u'.', 0, 0))) {
        name.prepend(QStringLiteral("Bilder "));
    }
    return name;
}
