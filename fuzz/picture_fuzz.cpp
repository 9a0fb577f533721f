// Any bytes through the picture decoders and the header peeks: a picture answers a buffer
// whose every pixel can be read, or Null, and nothing may read or allocate beyond reason.

#include <cstddef>
#include <cstdint>

#include "platform/picture_header.h"
#include "platform/pixmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    platform::PeekBmpSize(bytes);
    platform::PeekGifSize(bytes);
    const auto pixmap = platform::TPixmap::LoadFromMemory(data, size);
    if (pixmap) {
        // The last pixel of the last row: a buffer smaller than its sides shows here.
        volatile std::uint32_t last = pixmap->ReadPixel(pixmap->width - 1, pixmap->height - 1);
        (void)last;
    }
    return 0;
}
