// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/jpegdecoder.h"

#include "platform/system/errors.h"

#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QSize>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
// jerror.h needs jpeglib.h first.
#include <jerror.h>

namespace {

std::atomic<int> s_decodeCount = 0;

struct ErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void onError(j_common_ptr cinfo)
{
    auto* manager = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::longjmp(manager->jump, 1);
}

// libjpeg only warns about corrupt data (premature end, bad Huffman code) and
// fills the rest grey; we treat every warning as the error it is.
void onMessage(j_common_ptr cinfo, int level)
{
    if (level < 0) {
        onError(cinfo);
    }
}

// Owns the decompressor's memory so it is released on every path. It is
// created before the jump point and only destroyed after it, so a jump out of
// libjpeg never skips it; destroying a decompressor never created is harmless.
class Decompressor
{
public:
    explicit Decompressor(ErrorManager* errors)
    {
        m_info.err = jpeg_std_error(&errors->pub);
        errors->pub.error_exit = onError;
        errors->pub.emit_message = onMessage;
    }
    ~Decompressor() { jpeg_destroy_decompress(&m_info); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;
    jpeg_decompress_struct* get() { return &m_info; }

private:
    jpeg_decompress_struct m_info{};
};

bool exceedsAllocationLimit(JDIMENSION width, JDIMENSION height)
{
    const qint64 limitBytes = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    constexpr qint64 bytesPerPixel = 3;
    return limitBytes > 0 && qint64(width) * height * bytesPerPixel > limitBytes;
}

// libjpeg scales by M/8; the output is the picture's size times that, rounded up.
constexpr unsigned int ScaleDenominator = 8;
constexpr unsigned int LargestScale = 16;

void chooseScale(jpeg_decompress_struct* info, const QSize& atLeast)
{
    info->scale_denom = ScaleDenominator;
    for (unsigned int m = 1; m <= LargestScale; ++m) {
        info->scale_num = m;
        jpeg_calc_output_dimensions(info);
        if (info->output_width >= JDIMENSION(atLeast.width()) &&
            info->output_height >= JDIMENSION(atLeast.height())) {
            return;
        }
    }
}

// Between setjmp and a jump back only plain C state changes, so the jump skips
// nothing of ours.
// The largest of the reductions libjpeg-turbo does with its fastest inverse
// DCTs (1/2, 1/4, 1/8) that keeps the shorter side at least `shortSide`;
// never larger than the picture itself.
void chooseReduction(jpeg_decompress_struct* info, int shortSide)
{
    info->scale_num = 1;
    for (unsigned int denom : {8u, 4u, 2u, 1u}) {
        info->scale_denom = denom;
        jpeg_calc_output_dimensions(info);
        if (std::min(info->output_width, info->output_height) >= JDIMENSION(shortSide)) {
            return;
        }
    }
}

struct Scaling
{
    QSize atLeast;
    int shortSide = 0;
};

bool decodeInto(jpeg_decompress_struct* info, ErrorManager* errors, const QByteArray& data,
                const Scaling& scaling, QImage* image)
{
    if (setjmp(errors->jump)) {
        return false;
    }
    jpeg_create_decompress(info);
    jpeg_mem_src(info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(info, TRUE);
    // A few bytes of header can claim 65500 x 65500 pixels; refuse what Qt's
    // own image readers would refuse before anything that large is allocated.
    if (exceedsAllocationLimit(info->image_width, info->image_height)) {
        errors->pub.msg_code = JERR_OUT_OF_MEMORY;
        return false;
    }
    info->out_color_space = JCS_RGB;
    if (scaling.atLeast.isValid()) {
        chooseScale(info, scaling.atLeast);
    } else if (scaling.shortSide > 0) {
        chooseReduction(info, scaling.shortSide);
    }
    jpeg_start_decompress(info);
    *image = QImage(static_cast<int>(info->output_width), static_cast<int>(info->output_height),
                    QImage::Format_RGB888);
    if (image->isNull()) {
        errors->pub.msg_code = JERR_OUT_OF_MEMORY;
        return false;
    }
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = image->scanLine(static_cast<int>(info->output_scanline));
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    return true;
}

bool readHeaderInto(jpeg_decompress_struct* info, ErrorManager* errors, const QByteArray& data,
                    QSize* size)
{
    if (setjmp(errors->jump)) {
        return false;
    }
    jpeg_create_decompress(info);
    jpeg_mem_src(info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(info, TRUE);
    *size = QSize(static_cast<int>(info->image_width), static_cast<int>(info->image_height));
    return true;
}

QImage decodeScaled(const QByteArray& data, const Scaling& scaling)
{
    ErrorManager errors{};
    Decompressor decompressor(&errors);
    QImage image;
    if (!decodeInto(decompressor.get(), &errors, data, scaling, &image)) {
        throw EJPEG(errors.pub.msg_code);
    }
    ++s_decodeCount;
    return image;
}

} // namespace

namespace JpegDecoder {

QImage decode(const QByteArray& data)
{
    return decodeScaled(data, Scaling{});
}

QImage decode(const QByteArray& data, const QSize& atLeast)
{
    return decodeScaled(data, Scaling{atLeast, 0});
}

QImage decodeReduced(const QByteArray& data, int shortSide)
{
    return decodeScaled(data, Scaling{QSize(), shortSide});
}

QSize headerSize(const QByteArray& data)
{
    ErrorManager errors{};
    Decompressor decompressor(&errors);
    QSize size;
    if (!readHeaderInto(decompressor.get(), &errors, data, &size)) {
        throw EJPEG(errors.pub.msg_code);
    }
    return size;
}

QImage decodeToSize(const QByteArray& data, const QSize& size)
{
    const QImage decoded = decode(data, size);
    if (decoded.size() == size) {
        return decoded;
    }
    return decoded.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

int decodeCount()
{
    return s_decodeCount;
}

} // namespace JpegDecoder
