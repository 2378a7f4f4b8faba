// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class QByteArray;
class QImage;

namespace JpegEncoder {

// A baseline JPEG file of the picture (any format; alpha is dropped), written
// with libjpeg at the given quality (1..100). Throws EJPEG on a libjpeg error.
QByteArray encode(const QImage& picture, int quality);

} // namespace JpegEncoder
