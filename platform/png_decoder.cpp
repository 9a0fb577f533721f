// Our PNG decoder over libpng, asked when the image library yields nothing.

#include <png.h>

#include "platform/picture_header.h"
#include "platform/pixmap_decoders.h"

namespace platform {

std::shared_ptr<TPixmap> DecodePng(PixmapBytes bytes) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return nullptr;
    // The buffer below is made at the claimed size before a row is read.
    if (!BytesCanFillClaim(bytes)) return nullptr;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return nullptr;
    // A transparency chunk counts as alpha, as it does for the image library.
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    auto result = TPixmap::Create(static_cast<int>(image.width), static_cast<int>(image.height),
                                  alpha ? PixelFormat::RGBA8888 : PixelFormat::RGB888);
    if (!result || !png_image_finish_read(&image, nullptr, result->pixels, result->pitch, nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    return result;
}

}  // namespace platform
