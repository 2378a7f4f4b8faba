// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class QByteArray;
class QImage;
class QSize;

namespace JpegDecoder {

// Decodes a whole JPEG file held in memory at full size into 24-bit RGB with
// libjpeg's default settings. Throws EJPEG with libjpeg's message code on any
// error, and also on the warnings libjpeg gives for damaged picture data, so a
// damaged picture is never shown half grey. A picture larger than Qt's image
// allocation limit (QImageReader::allocationLimit()) is refused the same way,
// with JERR_OUT_OF_MEMORY.
QImage decode(const QByteArray& data);

// The same, decoded straight to a smaller (or, up to twice, larger) size with
// libjpeg's scaled decoding: the smallest of its scales (1/8, 2/8 ... 16/8)
// that gives at least `atLeast` in both directions, the largest when none
// does. Far less work than the whole picture when a fraction of it is shown.
QImage decode(const QByteArray& data, const QSize& atLeast);

// The picture at exactly that size: decoded as above, then shrunk the rest of
// the way with an average of the pixels (a picture for a size it is shown at).
QImage decodeToSize(const QByteArray& data, const QSize& size);

// Decoded reduced by libjpeg itself to 1/2, 1/4 or 1/8 (or not at all): the
// most it can while the shorter side stays at least `shortSide`. For photos
// many times larger than they are shown.
QImage decodeReduced(const QByteArray& data, int shortSide);

// The picture's size as its header gives it, nothing decoded; throws EJPEG
// when there is no readable header.
QSize headerSize(const QByteArray& data);

// How many pictures have been decoded in this run (for tests and benchmarks).
int decodeCount();

} // namespace JpegDecoder
