// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "media/bildersets/bilderset.h"

#include <QStringList>

#include <optional>

class QImage;

// What an import gave: the set, when there was one to play, and a German
// line for every file it had to leave out or any reason it made none.
struct Einfuhr
{
    std::optional<Bilderset> set;
    QStringList meldungen;
};

// Turns a folder of pictures into a set kept in the user's data folder. The
// folder is only read. A set is made whole in a folder of its own beside the
// others and only then takes the place of the set of the same name, so a
// failed import leaves the set imported before as it was.
namespace Bilderimport {

constexpr int MeisteBilder = 100;
constexpr qint64 GroessteDatei = 50 * 1000 * 1000;
constexpr qint64 MeistePixel = 50 * 1000 * 1000;

// Imports the folder, whether or not it was imported before.
Einfuhr einlesen(const QString& quellordner);
// The set kept for the folder when the folder's files are the same as at its
// import; imported anew otherwise.
Einfuhr holen(const QString& quellordner);

// The card's picture made from a decoded one: the square from its middle, on
// a white ground where it is transparent, at `seite` pixels.
QImage kartenbild(const QImage& bild, int seite);

} // namespace Bilderimport
