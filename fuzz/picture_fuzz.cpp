// Any bytes through the picture decoders and the header peeks: a picture answers a buffer
// whose every pixel can be read, or Null, and nothing may read or allocate beyond reason.

#include <FreeImage.h>

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/picture_header.h"
#include "platform/pixmap_decoders.h"
#include "platform/pixmap.h"

namespace {

// A claim the bytes cannot fill is refused before anything is allocated, whatever its
// size up to the buffers' limits (and over them, from the header alone): such inputs go
// to the decoders at every size. A claim the bytes could fill (a run-length BMP that
// skips, a picture packed near its format's best, a format the bound does not cover) is
// decoded whole, seconds at the limit's size under the sanitizers; those over this many
// pixels have their headers read but are not decoded, so that the target keeps its pace.
// A JPEG past libjpeg's bounds (a frame its bytes cannot fill, scans past the budget) is
// refused by every decoder on the same checks, after no more work than the budgets allow:
// those go to the decoders at every size too.
constexpr std::int64_t kMaxDecodedPixels = std::int64_t{1} << 20;

bool CheapEnoughToDecode(std::span<const std::uint8_t> bytes) {
    if (!platform::BytesCanFillClaim(bytes)) return true;
    const platform::PictureHeader header = platform::ReadPictureHeader(bytes);
    if (header.format == platform::PictureFormat::Jpeg && !platform::JpegKeepsToBounds(bytes)) return true;
    const std::optional<platform::PictureSize> claimed =
        header.format != platform::PictureFormat::Unknown ? header.size : platform::PeekPictureSize(bytes);
    return !claimed || (claimed->width <= kMaxDecodedPixels && claimed->height <= kMaxDecodedPixels &&
                        claimed->width * claimed->height <= kMaxDecodedPixels);
}

}  // namespace

// The image library's plugin table is built once, not on the first input. Its camera-raw
// reader is left out: telling whether bytes are a raw file builds a raw decoder of its own
// of some megabytes, cleared, on every look at an input's type (three an input), which
// cost more than all the rest. The program reads no raw files of its own.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FreeImage_Initialise(FALSE);
    FreeImage_SetPluginEnabled(FIF_RAW, FALSE);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    platform::PeekBmpSize(bytes);
    platform::PeekGifSize(bytes);
    if (!CheapEnoughToDecode(bytes)) return 0;
    const auto pixmap = platform::TPixmap::LoadFromMemory(data, size);
    if (pixmap) {
        // The last pixel of the last row: a buffer smaller than its sides shows here.
        volatile std::uint32_t last = pixmap->ReadPixel(pixmap->width - 1, pixmap->height - 1);
        (void)last;
    }
    return 0;
}
