// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QImage>

class QByteArray;

// Photos and drawings from outside the program: JPEG through libjpeg, PNG
// through Qt's own PNG reader (built into Qt on every platform, so Windows
// needs no further library), told apart by their first bytes, never by the
// file's name.
namespace PhotoDecoder {

enum class Kind { Unknown, Jpeg, Png };
enum class Problem { None, NotAPicture, Damaged, TooManyPixels };

struct Result
{
    QImage image;
    Problem problem = Problem::None;
};

Kind kindOf(const QByteArray& file);

// The picture upright (EXIF orientation honoured), its shorter side at least
// `shortSide` where the picture has that many pixels: a large JPEG comes
// reduced by the decoder itself. A picture whose header claims more than
// `maxPixels` is refused before anything of it is decoded; a damaged or cut
// file is refused whole, never shown in part.
Result decode(const QByteArray& file, int shortSide, qint64 maxPixels);

} // namespace PhotoDecoder
