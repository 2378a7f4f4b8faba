// SPDX-License-Identifier: GPL-2.0-or-later
// JPEG data through our decoder: it either gives the whole picture or raises
// the error, never a part of one, and leaves nothing behind either way.
#include "platform/system/errors.h"
#include "platform/system/jpegdecoder.h"
#include "tests/fuzz/check.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <cstdint>
#include <optional>

namespace {

std::optional<QImage> decoded(const QByteArray& bytes, const QSize& atLeast = QSize())
{
    try {
        return atLeast.isValid() ? JpegDecoder::decode(bytes, atLeast) : JpegDecoder::decode(bytes);
    } catch (const EJPEG& error) {
        FUZZ_CHECK(error.code() != 0);
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<QImage> whole = decoded(bytes);
    if (whole) {
        FUZZ_CHECK(!whole->isNull());
        FUZZ_CHECK(whole->format() == QImage::Format_RGB888);
        FUZZ_CHECK(whole->width() > 0 && whole->height() > 0);
    }
    // Decoded to a size: a picture of about that size when the whole one
    // decodes; when it does not, no picture either (the same data is read).
    if (size > 0) {
        const int side = 1 + data[0] * 4;
        const std::optional<QImage> scaled = decoded(bytes, QSize(side, side));
        FUZZ_CHECK(scaled.has_value() == whole.has_value());
        if (scaled) {
            FUZZ_CHECK(scaled->format() == QImage::Format_RGB888);
            FUZZ_CHECK(scaled->width() > 0 && scaled->height() > 0);
            FUZZ_CHECK(scaled->width() <= 2 * whole->width() + 1);
        }
    }
    // The same data cut short: a picture that still decodes is the whole one,
    // since only bytes after its end can have been cut off.
    if (size > 1) {
        const qsizetype cut = 1 + static_cast<qsizetype>(data[size - 1]) % (bytes.size() - 1);
        const std::optional<QImage> part = decoded(bytes.left(bytes.size() - cut));
        if (part) {
            FUZZ_CHECK(whole.has_value());
            FUZZ_CHECK(*part == *whole);
        }
    }
    return 0;
}
