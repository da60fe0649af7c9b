/*
 * Compresses an image to a JPEG in memory. JpegBytes converts the pixels to RGB and frees the
 * output buffer; compress takes libjpeg through its fixed order of create, settings, scanlines,
 * finish and destroy. A libjpeg error leaves through errorExit, which keeps the message and jumps
 * back into compress, so the caller gets an empty result and the text.
 */
#include "platform/gui/JpegWriter.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace platform::gui {

namespace {

constexpr int kDotsPerInch = 96;

// libjpeg's default error handler ends the process; this one jumps back.
struct ErrorManager {
    // Has to stay the first member, because errorExit casts the pointer to it back to the whole
    // struct.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void errorExit(j_common_ptr info)
{
    auto *manager = reinterpret_cast<ErrorManager *>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Only plain data lives in this frame across the jump.
bool compress(const uchar *pixels, int width, int height, qsizetype stride, int quality, unsigned char **out,
              unsigned long *size, char *message)
{
    jpeg_compress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = errorExit;
    errors.message[0] = '\0';
    // setjmp gives 0 when it is set and 1 after the jump, so this block runs only on an error.
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.message);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);  // TRUE: tables limited to baseline values
    info.dct_method = JDCT_ISLOW;            // the accurate one: quality before speed
    info.density_unit = 1;                   // dots per inch
    info.X_density = info.Y_density = kDotsPerInch;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels + qsizetype(info.next_scanline) * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

QByteArray JpegBytes(const QImage &image, int quality, QString *error)
{
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("The picture is empty.");
        return {};
    }
    // Matches the three components set in compress. Qt pads rows to 4 bytes, so 5 pixels take 15
    // bytes but a stride of 16.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    char message[JMSG_LENGTH_MAX] = {};
    const bool ok = compress(rgb.constBits(), rgb.width(), rgb.height(), rgb.bytesPerLine(), quality, &buffer,
                             &size, message);
    QByteArray bytes;
    if (ok)
        bytes = QByteArray(reinterpret_cast<const char *>(buffer), qsizetype(size));
    else if (error)
        *error = QString::fromLocal8Bit(message);
    // libjpeg allocates it with malloc, and QByteArray has its own copy.
    std::free(buffer);
    return bytes;
}

} // namespace platform::gui
