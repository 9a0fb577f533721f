#include "platform/picture_header.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace platform {
namespace {

// Little-endian reads, each checked against the end of the bytes.
class Fields {
public:
    explicit Fields(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool Has(std::size_t at, std::size_t count) const { return at <= bytes_.size() && count <= bytes_.size() - at; }
    std::uint32_t U8(std::size_t at) const { return Has(at, 1) ? bytes_[at] : 0; }
    std::uint32_t U16(std::size_t at) const { return U8(at) | (U8(at + 1) << 8); }
    std::uint32_t U32(std::size_t at) const { return U16(at) | (U16(at + 2) << 16); }

private:
    std::span<const std::uint8_t> bytes_;
};

bool StartsWith(std::span<const std::uint8_t> bytes, std::string_view magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// Skips a run of GIF sub-blocks (a size byte, then that many bytes, up to a size of 0);
// the position after it, or nothing when the bytes end first.
std::optional<std::size_t> SkipSubBlocks(const Fields& f, std::size_t at) {
    for (;;) {
        if (!f.Has(at, 1)) return std::nullopt;
        const std::size_t size = f.U8(at++);
        if (size == 0) return at;
        at += size;
    }
}

}  // namespace

std::optional<PictureSize> PeekBmpSize(std::span<const std::uint8_t> bytes) {
    const Fields f(bytes);
    if (!StartsWith(bytes, "BM") || !f.Has(0, 26)) return std::nullopt;
    if (f.U32(14) == 12) return PictureSize{f.U16(18), f.U16(20)};  // the old core header
    // Later headers hold signed sides; a negative height means rows run top-down.
    const auto side = [&](std::size_t at) { return std::llabs(static_cast<std::int32_t>(f.U32(at))); };
    return PictureSize{side(18), side(22)};
}

std::optional<PictureSize> PeekGifSize(std::span<const std::uint8_t> bytes) {
    const Fields f(bytes);
    if ((!StartsWith(bytes, "GIF87a") && !StartsWith(bytes, "GIF89a")) || !f.Has(0, 13)) return std::nullopt;
    PictureSize size{f.U16(6), f.U16(8)};
    const std::uint32_t screenFlags = f.U8(10);
    std::size_t at = 13;
    if (screenFlags & 0x80) at += 3u << ((screenFlags & 7) + 1);  // the global colour table
    for (;;) {
        if (!f.Has(at, 1)) return std::nullopt;
        const std::uint32_t block = f.U8(at);
        if (block == 0x2C) {  // the first image: its own size may exceed the screen's
            if (!f.Has(at, 10)) return std::nullopt;
            size.width = std::max<std::int64_t>(size.width, f.U16(at + 5));
            size.height = std::max<std::int64_t>(size.height, f.U16(at + 7));
            return size;
        }
        if (block != 0x21) return std::nullopt;  // the trailer, or no GIF block at all
        const std::optional<std::size_t> next = SkipSubBlocks(f, at + 2);
        if (!next) return std::nullopt;
        at = *next;
    }
}

}  // namespace platform
