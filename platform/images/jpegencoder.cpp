// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/images/jpegencoder.h"

#include "platform/system/errors.h"

#include <QByteArray>
#include <QImage>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

// pub has to stay the first member: libjpeg is given only its address, and onError casts that back
// to the whole struct to reach jump.
struct ErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// Takes the place of libjpeg's own error_exit, which ends the process. libjpeg does not expect
// this call to return, so it jumps back to the setjmp in encodeInto.
[[noreturn]] void onError(j_common_ptr cinfo)
{
    auto* manager = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::longjmp(manager->jump, 1);
}

// The compressor and the buffer libjpeg fills, both released on every path;
// created before the jump point, destroyed after it.
class Compressor
{
public:
    explicit Compressor(ErrorManager* errors)
    {
        m_info.err = jpeg_std_error(&errors->pub);
        errors->pub.error_exit = onError;
    }
    ~Compressor()
    {
        jpeg_destroy_compress(&m_info);
        std::free(m_buffer);
    }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;
    jpeg_compress_struct* get() { return &m_info; }
    unsigned char** buffer() { return &m_buffer; }
    unsigned long* size() { return &m_size; }

private:
    jpeg_compress_struct m_info{};
    unsigned char* m_buffer = nullptr;
    unsigned long m_size = 0;
};

bool encodeInto(Compressor* compressor, ErrorManager* errors, const QImage& rgb, int quality)
{
    jpeg_compress_struct* info = compressor->get();
    // A failing libjpeg call lands here with a nonzero value. The jump runs no destructors, so no
    // object that needs one may be created below.
    if (setjmp(errors->jump)) {
        return false;
    }
    jpeg_create_compress(info);
    jpeg_mem_dest(info, compressor->buffer(), compressor->size());
    info->image_width = static_cast<JDIMENSION>(rgb.width());
    info->image_height = static_cast<JDIMENSION>(rgb.height());
    info->input_components = 3;
    info->in_color_space = JCS_RGB;
    jpeg_set_defaults(info);
    jpeg_set_quality(info, quality, TRUE);
    jpeg_start_compress(info, TRUE);
    // Rows are fetched one by one because QImage pads them to four bytes: 5 pixels are 15 bytes of
    // colour but take 16 in memory. jpeg_write_scanlines advances next_scanline.
    while (info->next_scanline < info->image_height) {
        // libjpeg takes rows as non-const though it only reads them.
        auto* row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info->next_scanline)));
        jpeg_write_scanlines(info, &row, 1);
    }
    jpeg_finish_compress(info);
    return true;
}

} // namespace

namespace JpegEncoder {

QByteArray encode(const QImage& picture, int quality)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    // Declared before compressor and so destroyed after it, as m_info.err points into it until
    // jpeg_destroy_compress is done.
    ErrorManager errors{};
    Compressor compressor(&errors);
    if (rgb.isNull() || !encodeInto(&compressor, &errors, rgb, quality)) {
        throw EJPEG(errors.pub.msg_code);
    }
    // Copies the bytes, since compressor frees its buffer on return.
    return QByteArray(reinterpret_cast<const char*>(*compressor.buffer()),
                      static_cast<qsizetype>(*compressor.size()));
}

} // namespace JpegEncoder
