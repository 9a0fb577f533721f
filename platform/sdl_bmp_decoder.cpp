// BMP through SDL's reader, which takes the forms the image library refuses: the newer
// info headers, run-length packing and 1-bit pictures.

#include <SDL.h>

#include <cstring>
#include <limits>
#include <memory>
#include <mutex>

#include "platform/picture_header.h"
#include "platform/pixmap_decoders.h"

namespace platform {
namespace {

struct SurfaceFreer {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFreer>;

// SDL's reader and its conversion look up and free pixel formats in a cache SDL shares
// across the process without a lock: workers that decode BMPs at once take turns here.
std::mutex& SdlSurfaceLock() {
    static std::mutex lock;
    return lock;
}

Surface ReadSurface(PixmapBytes bytes) {
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return nullptr;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return Surface(stream ? SDL_LoadBMP_RW(stream, 1) : nullptr);
}

}  // namespace

std::shared_ptr<TPixmap> DecodeBmp(PixmapBytes bytes) {
    // SDL allocates the size the header claims before it reads a pixel.
    const std::optional<PictureSize> claimed = PeekBmpSize(bytes);
    if (!claimed || !TPixmap::FitsLimits(claimed->width, claimed->height) || !BytesCanFillClaim(bytes)) return nullptr;
    // Every surface holds a format from the cache until it is freed: the surfaces below are
    // made and freed while the lock is held.
    const std::lock_guard turn(SdlSurfaceLock());
    const Surface read = ReadSurface(bytes);
    if (!read) return nullptr;
    const bool alpha = read->format->Amask != 0;
    const Surface converted(SDL_ConvertSurfaceFormat(read.get(), alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, 0));
    if (!converted) return nullptr;
    auto result = TPixmap::Create(converted->w, converted->h, alpha ? PixelFormat::RGBA8888 : PixelFormat::RGB888);
    if (!result) return nullptr;
    const std::size_t rowBytes = static_cast<std::size_t>(result->width) * BytesPerPixel(result->format);
    const auto* in = static_cast<const std::uint8_t*>(converted->pixels);
    for (int y = 0; y < result->height; ++y)
        std::memcpy(result->PixelPtr(0, y), in + static_cast<std::size_t>(y) * converted->pitch, rowBytes);
    return result;
}

}  // namespace platform
