#include "platform/freeimage_picture.h"

#include <cstdint>

namespace platform {

FreeImagePicture FreeImageFromPixmap(const TPixmap& buffer) {
    if (buffer.format != PixelFormat::RGBA8888) return nullptr;
    FreeImagePicture picture(FreeImage_Allocate(buffer.width, buffer.height, 32));
    if (!picture) return nullptr;
    for (int y = 0; y < buffer.height; ++y) {
        const std::uint8_t* in = buffer.PixelPtr(0, y);
        BYTE* out = FreeImage_GetScanLine(picture.get(), buffer.height - 1 - y);
        for (int x = 0; x < buffer.width; ++x, in += 4, out += 4) {
            out[FI_RGBA_RED] = in[0];
            out[FI_RGBA_GREEN] = in[1];
            out[FI_RGBA_BLUE] = in[2];
            out[FI_RGBA_ALPHA] = in[3];
        }
    }
    return picture;
}

}  // namespace platform
