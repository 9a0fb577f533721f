#include "platform/picture_orientation.h"

#include <cstdint>
#include <cstring>

namespace platform {
namespace {

// Where the shown pixel (x, y) of a picture turned from `width` x `height` stored pixels
// lies in the stored picture.
struct StoredPlace {
    int x;
    int y;
};

StoredPlace PlaceFor(int orientation, int x, int y, int width, int height) {
    switch (orientation) {
        case 2: return {width - 1 - x, y};               // mirrored left to right
        case 3: return {width - 1 - x, height - 1 - y};  // a half turn
        case 4: return {x, height - 1 - y};              // mirrored top to bottom
        case 5: return {y, x};                           // mirrored across the main diagonal
        case 6: return {y, height - 1 - x};              // to be turned a quarter clockwise
        case 7: return {width - 1 - y, height - 1 - x};  // mirrored across the other diagonal
        case 8: return {width - 1 - y, x};               // to be turned a quarter anticlockwise
        default: return {x, y};
    }
}

}  // namespace

bool TurnsSideways(int orientation) { return orientation >= 5 && orientation <= 8; }

std::shared_ptr<platform::TPixmap> TurnUpright(std::shared_ptr<platform::TPixmap> buffer, int orientation) {
    if (!buffer || orientation < 2 || orientation > 8 || buffer->format != platform::PixelFormat::RGBA8888) return buffer;
    const int width = buffer->width, height = buffer->height;
    const bool sideways = TurnsSideways(orientation);
    auto turned = platform::TPixmap::Create(sideways ? height : width, sideways ? width : height,
                                            platform::PixelFormat::RGBA8888);
    if (!turned) return nullptr;
    for (int y = 0; y < turned->height; ++y) {
        std::uint8_t* out = turned->PixelPtr(0, y);
        for (int x = 0; x < turned->width; ++x, out += 4) {
            const StoredPlace from = PlaceFor(orientation, x, y, width, height);
            std::memcpy(out, buffer->PixelPtr(from.x, from.y), 4);
        }
    }
    return turned;
}

}  // namespace platform
