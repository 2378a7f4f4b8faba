// SPDX-License-Identifier: GPL-2.0-or-later
// A file from a folder of the user's own pictures, as the import reads it:
// told apart by content, its EXIF orientation read, decoded reduced, cut to
// a card. It is a whole upright picture or refused, never a part of one.
#include "media/bildersets/bilderimport.h"
#include "platform/images/exiforientation.h"
#include "platform/images/photodecoder.h"
#include "tests/fuzz/check.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>

namespace {

// Small, so that the fuzzer spends its time on the parsers, not on pixels.
constexpr int Seite = 32;
constexpr qint64 MeistePixel = 1 << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const int orientation = ExifOrientation::read(bytes);
    FUZZ_CHECK(orientation >= 1 && orientation <= 8);

    const PhotoDecoder::Result result = PhotoDecoder::decode(bytes, Seite, MeistePixel);
    if (PhotoDecoder::kindOf(bytes) == PhotoDecoder::Kind::Unknown) {
        FUZZ_CHECK(result.problem == PhotoDecoder::Problem::NotAPicture);
    }
    if (result.problem != PhotoDecoder::Problem::None) {
        FUZZ_CHECK(result.image.isNull());
        return 0;
    }
    FUZZ_CHECK(!result.image.isNull());
    FUZZ_CHECK(qint64(result.image.width()) * result.image.height() <= MeistePixel);
    const QImage karte = Bilderimport::kartenbild(result.image, Seite);
    FUZZ_CHECK(karte.size() == QSize(Seite, Seite));
    return 0;
}
