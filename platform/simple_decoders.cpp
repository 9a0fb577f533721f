// Our own readers of the two simple formats, TGA and BMP: only their common uncompressed
// (and, for TGA, run-length) true-colour and grey forms. Anything else they refuse, and
// the next decoder is asked.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/pixmap_decoders.h"

namespace platform {
namespace {

// Little-endian fields of a header, every read checked against the end of the bytes.
class Fields {
public:
    explicit Fields(PixmapBytes bytes) : bytes_(bytes) {}
    // Written as count <= size - at only after at <= size holds, so at + count is never formed and
    // cannot wrap; Has(at, 0) is true for at equal to the size, an empty tail.
    bool Has(std::size_t at, std::size_t count) const { return at <= bytes_.size() && count <= bytes_.size() - at; }
    // A read past the end gives 0 rather than failing, so U16 and U32 of a cut-off header fill the
    // missing bytes with zeros.
    std::uint32_t U8(std::size_t at) const { return Has(at, 1) ? bytes_[at] : 0; }
    std::uint32_t U16(std::size_t at) const { return U8(at) | (U8(at + 1) << 8); }
    // Little-endian: bytes 01 02 03 04 give 0x04030201.
    std::uint32_t U32(std::size_t at) const { return U16(at) | (U16(at + 2) << 16); }
    // Two's complement, so a BMP height stored as 0xFFFFFF9C reads as -100.
    std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }

private:
    PixmapBytes bytes_;
};

// ---- TGA ----

struct TgaHeader {
    std::size_t dataStart;
    int type;
    int width;
    int height;
    // From bits / 8: 8 gives 1, 24 gives 3, 32 gives 4.
    int depth;  // bytes per pixel in the file
    // The low four bits of the descriptor byte.
    int alphaBits;
    bool topDown;
    bool rightToLeft;
};

// TGA has no signature, so the header is checked field by field: PNG, JPEG, BMP and GIF
// files all fail on their second or third byte.
std::optional<TgaHeader> ReadTgaHeader(PixmapBytes bytes) {
    const Fields f(bytes);
    if (!f.Has(0, 18)) return std::nullopt;
    const std::uint32_t idLength = f.U8(0), mapType = f.U8(1), type = f.U8(2);
    const std::uint32_t mapLength = f.U16(5), mapEntryBits = f.U8(7);
    const std::uint32_t bits = f.U8(16), descriptor = f.U8(17);
    // Types 10 and 11 are the run-length forms of 2 and 3, as ReadTgaPixels treats them.
    const bool colour = type == 2 || type == 10, grey = type == 3 || type == 11;
    if (!colour && !grey) return std::nullopt;
    // A colour map is allowed only with one of the entry sizes below; it is skipped by its length
    // and never read, since only true-colour and grey types get here.
    if (mapType > 1 || (mapType == 0 && (mapLength != 0 || mapEntryBits != 0))) return std::nullopt;
    if (mapType == 1 && mapEntryBits != 15 && mapEntryBits != 16 && mapEntryBits != 24 && mapEntryBits != 32) {
        return std::nullopt;
    }
    if ((colour && bits != 24 && bits != 32) || (grey && bits != 8)) return std::nullopt;
    const int alphaBits = static_cast<int>(descriptor & 0x0F);
    // The two top descriptor bits must be clear, and alpha bits may be declared only at 32 bits,
    // up to 8.
    if ((descriptor & 0xC0) != 0 || alphaBits > (bits == 32 ? 8 : 0)) return std::nullopt;
    TgaHeader header{};
    // The id and colour map come before the pixels: an id of 0 and a map of 256 entries of 24 bits
    // put the data at 18 + 768 = 786.
    header.dataStart = 18 + idLength + mapLength * ((mapEntryBits + 7) / 8);
    header.type = static_cast<int>(type);
    header.width = static_cast<int>(f.U16(12));
    header.height = static_cast<int>(f.U16(14));
    header.depth = static_cast<int>(bits / 8);
    header.alphaBits = alphaBits;
    header.topDown = (descriptor & 0x20) != 0;
    header.rightToLeft = (descriptor & 0x10) != 0;
    // dataStart at most the size lets ReadTgaPixels subtract it from the size without wrapping.
    if (header.width == 0 || header.height == 0 || !f.Has(header.dataStart, 0)) return std::nullopt;
    return header;
}

// The pixels in file order, run-length packets unpacked; nothing when the data is short.
std::optional<std::vector<std::uint8_t>> ReadTgaPixels(PixmapBytes bytes, const TgaHeader& h) {
    const std::size_t total = static_cast<std::size_t>(h.width) * h.height * h.depth;
    const bool packed = h.type == 10 || h.type == 11;
    std::size_t at = h.dataStart;
    if (!packed) {
        // at is no more than the size (checked by the header reader), so this difference cannot
        // wrap.
        if (bytes.size() - at < total) return std::nullopt;
        return std::vector<std::uint8_t>(bytes.begin() + at, bytes.begin() + at + total);
    }
    std::vector<std::uint8_t> pixels;
    while (pixels.size() < total) {
        if (at >= bytes.size()) return std::nullopt;
        const int packet = bytes[at++];
        // The low seven bits hold the pixel count less one, so a packet covers 1 to 128 pixels.
        const std::size_t count = static_cast<std::size_t>(packet & 0x7F) + 1;
        // With the top bit set, one pixel follows and is repeated; otherwise count pixels follow:
        // packet 0x83 at depth 3 repeats the next 3 bytes four times and moves on 3.
        const std::size_t fresh = (packet & 0x80) ? h.depth : count * h.depth;
        if (bytes.size() - at < fresh) return std::nullopt;
        // A packet that runs past the picture is cut at total pixels, so the vector never grows
        // beyond the picture.
        for (std::size_t i = 0; i < count && pixels.size() < total; ++i) {
            const std::size_t from = at + ((packet & 0x80) ? 0 : i * h.depth);
            pixels.insert(pixels.end(), bytes.begin() + from, bytes.begin() + from + h.depth);
        }
        at += fresh;
    }
    return pixels;
}

// ---- BMP ----

constexpr int kMaxBmpSide = 1 << 16;  // keeps the size sums below far from overflowing

struct BmpHeader {
    std::size_t dataStart;
    // The palette follows the info header directly.
    std::size_t paletteStart;
    int paletteEntryBytes;
    int paletteCount;
    int width;
    int height;
    int bits;
    bool topDown;
};

std::optional<BmpHeader> ReadBmpHeader(PixmapBytes bytes) {
    const Fields f(bytes);
    // 26 bytes cover the core header's fields, the last being the bit count at 24.
    if (!f.Has(0, 26) || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
    const std::uint32_t infoSize = f.U32(14);
    BmpHeader h{};
    h.dataStart = f.U32(10);
    h.paletteStart = 14 + infoSize;
    std::int32_t height = 0;
    if (infoSize == 12) {  // the old core header
        h.width = static_cast<int>(f.U16(18));
        height = static_cast<std::int16_t>(f.U16(20));
        h.bits = static_cast<int>(f.U16(24));
        h.paletteEntryBytes = 3;
        h.paletteCount = 256;
    } else if (infoSize >= 40 && f.Has(14, infoSize)) {
        h.width = f.I32(18);
        height = f.I32(22);
        h.bits = static_cast<int>(f.U16(28));
        if (f.U32(30) != 0) return std::nullopt;  // compressed or bit-field forms
        h.paletteEntryBytes = 4;
        // A count of 0 means 256; larger counts are held to 256.
        h.paletteCount = f.U32(46) ? static_cast<int>(std::min<std::uint32_t>(f.U32(46), 256)) : 256;
    } else {
        return std::nullopt;
    }
    if (h.bits != 8 && h.bits != 24 && h.bits != 32) return std::nullopt;
    // A negative height marks rows stored top-down; width must be positive.
    if (h.width <= 0 || h.width > kMaxBmpSide || height == 0 || height < -kMaxBmpSide || height > kMaxBmpSide) {
        return std::nullopt;
    }
    h.topDown = height < 0;
    // A height of -100 gives topDown and 100 rows.
    h.height = height < 0 ? -height : height;
    return h;
}

std::shared_ptr<TPixmap> DecodeBmpPixels(PixmapBytes bytes, const BmpHeader& h) {
    const Fields f(bytes);
    // Rows are padded to 4 bytes: 3 pixels at 24 bits are 72 bits, giving (72 + 31) / 32 * 4 = 12.
    const std::size_t stride = (static_cast<std::size_t>(h.width) * h.bits + 31) / 32 * 4;
    // All pixel rows must be present before the buffer is made at the claimed size.
    if (!f.Has(h.dataStart, stride * h.height)) return nullptr;
    if (h.bits == 8 && !f.Has(h.paletteStart, static_cast<std::size_t>(h.paletteCount) * h.paletteEntryBytes)) {
        return nullptr;
    }
    auto result = TPixmap::Create(h.width, h.height, PixelFormat::RGB888);
    if (!result) return nullptr;
    const int step = h.bits / 8;
    for (int row = 0; row < h.height; ++row) {
        const std::uint8_t* in = bytes.data() + h.dataStart + stride * row;
        // Bottom-up files store the last row first, so file row 0 lands on the buffer's last row.
        std::uint8_t* out = result->PixelPtr(0, h.topDown ? row : h.height - 1 - row);
        // At 32 bits step is 4, so the fourth byte of each pixel is passed over: the result is
        // RGB888.
        for (int x = 0; x < h.width; ++x, in += step, out += 3) {
            const std::uint8_t* bgr = in;
            if (h.bits == 8) {
                // An index past the palette reads its last entry rather than past the end.
                const int index = std::min<int>(*in, h.paletteCount - 1);
                bgr = bytes.data() + h.paletteStart + static_cast<std::size_t>(index) * h.paletteEntryBytes;
            }
            // The file holds blue, green, red; the buffer wants red first.
            out[0] = bgr[2], out[1] = bgr[1], out[2] = bgr[0];
        }
    }
    return result;
}

}  // namespace

std::shared_ptr<TPixmap> DecodeTga(PixmapBytes bytes) {
    const std::optional<TgaHeader> h = ReadTgaHeader(bytes);
    if (!h) return nullptr;
    // The pixel data is checked first, so a short file cannot make us allocate its claim.
    const std::optional<std::vector<std::uint8_t>> pixels = ReadTgaPixels(bytes, *h);
    if (!pixels) return nullptr;
    // A 32-bit file that declares fewer than 8 alpha bits comes out RGB888, its fourth byte
    // dropped.
    const bool alpha = h->depth == 4 && h->alphaBits == 8;
    auto result = TPixmap::Create(h->width, h->height, alpha ? PixelFormat::RGBA8888 : PixelFormat::RGB888);
    if (!result) return nullptr;
    const std::uint8_t* in = pixels->data();
    for (int row = 0; row < h->height; ++row) {
        const int y = h->topDown ? row : h->height - 1 - row;
        for (int col = 0; col < h->width; ++col, in += h->depth) {
            // Right-to-left files fill each row from its last column.
            const int x = h->rightToLeft ? h->width - 1 - col : col;
            std::uint8_t* out = result->PixelPtr(x, y);
            if (h->depth == 1) {
                // A grey value is copied to all three channels.
                out[0] = out[1] = out[2] = in[0];
            } else {
                out[0] = in[2], out[1] = in[1], out[2] = in[0];
                if (alpha) out[3] = in[3];
            }
        }
    }
    return result;
}

// Null at the first refusal, from the header or the pixels.
std::shared_ptr<TPixmap> DecodeBmp(PixmapBytes bytes) {
    const std::optional<BmpHeader> h = ReadBmpHeader(bytes);
    return h ? DecodeBmpPixels(bytes, *h) : nullptr;
}

}  // namespace platform
