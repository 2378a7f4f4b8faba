// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/images/photodecoder.h"

#include "platform/images/exiforientation.h"
#include "platform/system/errors.h"
#include "platform/system/jpegdecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace {

using PhotoDecoder::Problem;
using PhotoDecoder::Result;

bool tooManyPixels(const QSize& size, qint64 maxPixels)
{
    // Widened before multiplying, as int would overflow: 65535 x 65535 is 4,294,836,225. A picture
    // of exactly maxPixels passes.
    return qint64(size.width()) * size.height() > maxPixels;
}

Result jpeg(const QByteArray& file, int shortSide, qint64 maxPixels)
{
    try {
        if (tooManyPixels(JpegDecoder::headerSize(file), maxPixels)) {
            return {QImage(), Problem::TooManyPixels};
        }
        const QImage decoded = JpegDecoder::decodeReduced(file, shortSide);
        // The orientation comes from the file's bytes and is applied after the reduction; a
        // quarter turn swaps the sides but leaves the shorter one as long: 800 x 600 becomes 600 x
        // 800.
        return {ExifOrientation::upright(decoded, ExifOrientation::read(file)), Problem::None};
    } catch (const EJPEG&) {
        return {QImage(), Problem::Damaged};
    }
}

Result png(const QByteArray& file, qint64 maxPixels)
{
    QByteArray bytes = file;
    // Points at bytes and is itself used by reader, so the three have to be declared in this order
    // to be destroyed in reverse.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The format is given, so no other reader is ever asked to guess.
    QImageReader reader(&buffer, "png");
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!size.isValid()) {
        return {QImage(), Problem::Damaged};
    }
    if (tooManyPixels(size, maxPixels)) {
        return {QImage(), Problem::TooManyPixels};
    }
    QImage image;
    if (!reader.read(&image) || image.size() != size) {
        return {QImage(), Problem::Damaged};
    }
    return {image, Problem::None};
}

} // namespace

namespace PhotoDecoder {

Kind kindOf(const QByteArray& file)
{
    // Three bytes are compared, the last being the start of the next marker; a shorter or empty
    // file ends up as Unknown.
    if (file.startsWith("\xFF\xD8\xFF")) {
        return Kind::Jpeg;
    }
    if (file.startsWith("\x89PNG\r\n\x1A\n")) {
        return Kind::Png;
    }
    return Kind::Unknown;
}

Result decode(const QByteArray& file, int shortSide, qint64 maxPixels)
{
    // Without a default, a compiler can warn when a Kind is added and not handled here.
    switch (kindOf(file)) {
    case Kind::Jpeg:
        return jpeg(file, shortSide, maxPixels);
    case Kind::Png:
        return png(file, maxPixels);
    case Kind::Unknown:
        break;
    }
    return {QImage(), Problem::NotAPicture};
}

} // namespace PhotoDecoder
