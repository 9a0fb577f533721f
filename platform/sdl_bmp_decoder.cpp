// BMP through SDL's reader, which takes the forms the image library refuses: the newer info
// headers, run-length packing and 1-bit pictures.

#include <SDL.h>

#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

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

// A surface of one row that reads the picture's rows in place, with the picture's palette:
// converted, it gives the row SDL's conversion of the whole surface gives.
Surface RowView(SDL_Surface& picture) {
    Surface view(SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels, picture.w, 1, picture.format->BitsPerPixel,
                                                    picture.pitch, picture.format->format));
    if (view && picture.format->palette && SDL_SetSurfacePalette(view.get(), picture.format->palette) != 0) return nullptr;
    return view;
}

}  // namespace

// Every surface holds a format from SDL's cache until it is freed: the lock is taken
// before the picture is read and let go after the last surface is freed.
struct BmpRows::Surfaces {
    std::unique_lock<std::mutex> turn{SdlSurfaceLock()};
    Surface picture;
    Surface view;
    Uint32 rowFormat = SDL_PIXELFORMAT_RGB24;
    std::vector<std::uint8_t> row;
};

BmpRows::BmpRows(std::unique_ptr<Surfaces> surfaces) : surfaces_(std::move(surfaces)) {}
BmpRows::~BmpRows() = default;

std::unique_ptr<BmpRows> BmpRows::Read(PixmapBytes bytes) {
    // SDL allocates the size the header claims before it reads a pixel.
    const std::optional<PictureSize> claimed = PeekBmpSize(bytes);
    if (!claimed || !TPixmap::FitsLimits(claimed->width, claimed->height)) return nullptr;
    if (!BytesCanFillClaim(bytes)) {
        const std::optional<std::vector<std::uint8_t>> held = BmpOfHeldRows(bytes);
        return held ? Read(*held) : nullptr;
    }
    auto surfaces = std::make_unique<Surfaces>();
    surfaces->picture = ReadSurface(bytes);
    if (!surfaces->picture) return nullptr;
    surfaces->view = RowView(*surfaces->picture);
    if (!surfaces->view) return nullptr;
    const bool alpha = surfaces->picture->format->Amask != 0;
    surfaces->rowFormat = alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
    surfaces->row.resize(static_cast<std::size_t>(surfaces->picture->w) * (alpha ? 4 : 3));
    return std::unique_ptr<BmpRows>(new BmpRows(std::move(surfaces)));
}

int BmpRows::Width() const { return surfaces_->picture->w; }
int BmpRows::Height() const { return surfaces_->picture->h; }
bool BmpRows::HasAlpha() const { return surfaces_->rowFormat == SDL_PIXELFORMAT_RGBA32; }

const std::uint8_t* BmpRows::Row(int y) {
    SDL_Surface& picture = *surfaces_->picture;
    if (y < 0 || y >= picture.h) return nullptr;
    surfaces_->view->pixels = static_cast<std::uint8_t*>(picture.pixels) + static_cast<std::size_t>(y) * picture.pitch;
    const Surface converted(SDL_ConvertSurfaceFormat(surfaces_->view.get(), surfaces_->rowFormat, 0));
    if (!converted) return nullptr;
    std::memcpy(surfaces_->row.data(), converted->pixels, surfaces_->row.size());
    return surfaces_->row.data();
}

std::shared_ptr<TPixmap> DecodeBmp(PixmapBytes bytes) {
    const std::unique_ptr<BmpRows> rows = BmpRows::Read(bytes);
    if (!rows) return nullptr;
    auto result = TPixmap::Create(rows->Width(), rows->Height(), rows->HasAlpha() ? PixelFormat::RGBA8888 : PixelFormat::RGB888);
    if (!result) return nullptr;
    const std::size_t rowBytes = static_cast<std::size_t>(result->width) * BytesPerPixel(result->format);
    for (int y = 0; y < result->height; ++y) {
        const std::uint8_t* row = rows->Row(y);
        if (!row) return nullptr;
        std::memcpy(result->PixelPtr(0, y), row, rowBytes);
    }
    return result;
}

}  // namespace platform
