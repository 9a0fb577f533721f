#pragma once
// The size a picture file claims, read from its first bytes without decoding it, for the
// formats whose decoders cannot tell it on their own before they allocate the picture.

#include <cstdint>
#include <optional>
#include <span>

namespace platform {

struct PictureSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// The size any picture file the image library reads claims: from the library's
// header-only load where the format has one, from the GIF's own header for a GIF.
// Nothing when it cannot be told.
std::optional<PictureSize> PeekPictureSize(std::span<const std::uint8_t> bytes);
// A BMP's size from its info header (core or any later one); nothing when the bytes are
// no BMP or end inside the header.
std::optional<PictureSize> PeekBmpSize(std::span<const std::uint8_t> bytes);
// A GIF's largest size on each side: the logical screen and the first image in it;
// nothing when the bytes are no GIF or end before the first image.
std::optional<PictureSize> PeekGifSize(std::span<const std::uint8_t> bytes);

}  // namespace platform
