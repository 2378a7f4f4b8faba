// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Windows code page 1252: one byte a character. The game holds its texts in it
// and converts only where they meet the screen, the keyboard and the store.
namespace Codepage1252 {

QString toUnicode(const QByteArray& text);
// Characters the code page lacks become "?", one for each character, also for one that takes
// two UTF-16 units (an emoji); a lone surrogate is a character of its own.
QByteArray fromUnicode(const QString& text);

} // namespace Codepage1252
