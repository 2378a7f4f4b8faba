// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class QByteArray;
class QImage;

// The orientation a camera records in a JPEG's EXIF block (APP1), 1 to 8 as
// TIFF numbers them: 1 upright, 3 upside down, 6 and 8 turned a quarter, the
// others mirrored as well.
namespace ExifOrientation {

// Read from the file's markers before the picture data; 1 when there is no
// EXIF block, no orientation in it, or anything in it does not add up. The
// bytes are outside input: every offset is checked against the file's end.
int read(const QByteArray& jpeg);

// The decoded picture turned and mirrored so that it stands as it was taken.
QImage upright(const QImage& decoded, int orientation);

} // namespace ExifOrientation
