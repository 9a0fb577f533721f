// Our JPEG decoder over libjpeg, asked when the image library yields nothing.

// jpeglib.h needs size_t and FILE declared before it.
#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include "platform/pixmap_decoders.h"

namespace platform {
namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void JumpOut(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }
void StayQuiet(j_common_ptr) {}


// libjpeg reports errors by jumping back to the setjmp below, past every frame in
// between: so this frame holds nothing with a destructor, and what it fills lives in
// the caller's.
bool DecodeRows(PixmapBytes bytes, std::shared_ptr<TPixmap>* out) {
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JumpOut;
    errors.base.output_message = StayQuiet;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // The size is known from the header; decoding would allocate for it.
    if (!TPixmap::FitsLimits(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components == 3) {
        *out = TPixmap::Create(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                               PixelFormat::RGB888);
    }
    if (!*out) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = (*out)->PixelPtr(0, static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

std::shared_ptr<TPixmap> DecodeJpeg(PixmapBytes bytes) {
    // Every JPEG starts with the start-of-image marker; without it libjpeg is not asked.
    if (bytes.size() < 3 || bytes[0] != 0xFF || bytes[1] != 0xD8 || bytes[2] != 0xFF) return nullptr;
    std::shared_ptr<TPixmap> result;
    return DecodeRows(bytes, &result) ? result : nullptr;
}

}  // namespace platform
