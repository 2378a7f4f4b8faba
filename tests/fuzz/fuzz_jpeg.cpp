// SPDX-License-Identifier: GPL-2.0-or-later
// JPEG data through our decoder: it either gives the whole picture or raises
// the error, never a part of one, and leaves nothing behind either way.
#include "platform/system/errors.h"
#include "platform/system/jpegdecoder.h"
#include "tests/fuzz/check.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <optional>

namespace {

std::optional<QImage> decoded(const QByteArray& bytes)
{
    try {
        return JpegDecoder::decode(bytes);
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
