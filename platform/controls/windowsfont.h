// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QFont>

class QString;

// Fonts named as Windows names them. Where such a family is not installed, or
// only as a bitmap face of a few sizes (Windows' own "MS Sans Serif"), the
// font asks for its metric-compatible stand-in by name, so that text keeps its
// size and width and the font is found at once, without the fallback search a
// missing family sends Qt and fontconfig on.
namespace WindowsFont {

QFont get(const QString& family, int pixels, bool bold, bool underline = false);

// The family a font of that name is drawn in here.
QString installedFamily(const QString& family);

} // namespace WindowsFont
