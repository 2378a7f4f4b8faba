// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class QByteArray;
class QImage;

namespace JpegDecoder {

// Decodes a whole JPEG file held in memory at full size into 24-bit RGB with
// libjpeg's default settings. Throws EJPEG with libjpeg's message code on any
// error, and also on the warnings libjpeg gives for damaged picture data, so a
// damaged picture is never shown half grey. A picture larger than Qt's image
// allocation limit (QImageReader::allocationLimit()) is refused the same way,
// with JERR_OUT_OF_MEMORY.
QImage decode(const QByteArray& data);

// How many pictures have been decoded in this run (for tests and benchmarks).
int decodeCount();

} // namespace JpegDecoder
