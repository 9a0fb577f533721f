#pragma once
// A picture as the show's decode hands it on to the sprite that shows it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "platform/pixmap.h"

namespace korvelle {

// A picture decoded for a texture. Its raw size is the picture's own, turned the way the
// camera said it stands, and gives the sprite its aspect; 0 x 0 when it is not known (a
// buffer made otherwise), and the buffer's own sides serve.
struct ScaledPicture {
    std::shared_ptr<platform::TPixmap> pixmap;
    std::int32_t rawWidth = 0;
    std::int32_t rawHeight = 0;

    ScaledPicture() = default;
    ScaledPicture(std::nullptr_t) {}
    // A bare buffer is a picture of its own sides.
    ScaledPicture(std::shared_ptr<platform::TPixmap> buffer, std::int32_t width = 0, std::int32_t height = 0)
        : pixmap(std::move(buffer)), rawWidth(width), rawHeight(height) {}
    explicit operator bool() const { return pixmap != nullptr; }
};

}  // namespace korvelle
