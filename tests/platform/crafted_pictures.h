#pragma once
// Picture files put together byte by byte, for the tests of what a decoder does before it
// trusts a header: PNGs of any colour type, depth and image data, and pictures whose
// headers claim sizes near the buffers' limit that their few bytes cannot fill.

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/pictures.h"

namespace korvelle_test {

// The largest picture a buffer holds: 2^27 pixels.
inline constexpr int kLimitWidth = 16384, kLimitHeight = 8192;

inline void PutBig32(Bytes& b, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
}

inline void PutPngChunk(Bytes& png, const std::string& type, const Bytes& data) {
    PutBig32(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = png.size();
    png.insert(png.end(), type.begin(), type.end());
    png.insert(png.end(), data.begin(), data.end());
    PutBig32(png, static_cast<std::uint32_t>(crc32(0, &png[typeAt], static_cast<uInt>(png.size() - typeAt))));
}

struct PngHeader {
    std::uint32_t width, height;
    std::uint8_t depth, colourType;
    bool interlaced = false;
};

// A PNG of the header with `imageData` as its one IDAT chunk; without its end chunk when
// it is cut.
inline Bytes PngWithImageData(const PngHeader& h, const Bytes& imageData, bool cut = false) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBig32(header, h.width);
    PutBig32(header, h.height);
    header.insert(header.end(), {h.depth, h.colourType, 0, 0, static_cast<std::uint8_t>(h.interlaced ? 1 : 0)});
    PutPngChunk(png, "IHDR", header);
    PutPngChunk(png, "IDAT", imageData);
    if (!cut) PutPngChunk(png, "IEND", {});
    return png;
}

// Where a PNG's chunks start after its signature and header chunk.
inline constexpr std::size_t kPngHeaderEnd = 8 + 25;

// The PNG with a chunk put in at a byte offset where one of its chunks starts.
inline Bytes WithPngChunkAt(Bytes png, std::size_t at, const std::string& type, const Bytes& data) {
    Bytes chunk;
    PutPngChunk(chunk, type, data);
    png.insert(png.begin() + static_cast<std::ptrdiff_t>(at), chunk.begin(), chunk.end());
    return png;
}

inline Bytes Deflated(const Bytes& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(size);
    EXPECT_EQ(compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION), Z_OK);
    packed.resize(size);
    return packed;
}

// A picture that is all zeros: filter bytes and pixels alike, which deflate packs near
// its best.
inline Bytes ZeroPng(const PngHeader& h, std::size_t rowBytes) {
    return PngWithImageData(h, Deflated(Bytes(h.height * (1 + rowBytes), 0)));
}

// A 16-bit RGBA PNG of the limit's size cut after 4000 bytes of varied image data.
inline Bytes CutDeepPngClaimingTheLimit() {
    Bytes rows;
    std::uint32_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 1103515245u + 12345u;
        rows.push_back(static_cast<std::uint8_t>(state >> 16));
    }
    Bytes data = Deflated(rows);
    data.resize(4000);
    return PngWithImageData({kLimitWidth, kLimitHeight, 16, 6}, data, true);
}

// Files of a few kilobytes, one of each format, whose headers claim the limit's size
// that their bytes cannot fill.
inline std::vector<ClaimedPicture> ClaimsTheirBytesCannotFill() {
    const Bytes oneBit = ZeroPng({kLimitWidth, kLimitHeight, 1, 0}, kLimitWidth / 8);
    return {
        {"deep.png", CutDeepPngClaimingTheLimit()},
        {"onebit.png", Bytes(oneBit.begin(), oneBit.begin() + 3000)},
        {"big.gif", GifClaimingSize(kLimitWidth, kLimitHeight)},
        {"big.bmp", ClaimingSize(FIF_BMP, kLimitWidth, kLimitHeight)},
    };
}

// A run-length BMP of `bits` 8 or 4 claiming width x height: a few runs, then the end of
// the picture, so that the rest of it is left as it was made.
inline Bytes RunLengthBmp(int width, int height, int bits) {
    Bytes runs;
    for (int i = 0; i < 100; ++i) runs.insert(runs.end(), {255, static_cast<std::uint8_t>(bits == 8 ? 1 : 0x12)});
    runs.insert(runs.end(), {0, 1});
    const std::vector<Rgba> palette = {{200, 10, 10, 255}, {10, 200, 10, 255}, {10, 10, 200, 255}};
    Bytes b = detail::BmpHeaders(width, height, bits, bits == 8 ? 1 : 2, 40, static_cast<std::uint32_t>(palette.size()),
                                 static_cast<std::uint32_t>(runs.size()));
    detail::PutPalette(b, palette);
    b.insert(b.end(), runs.begin(), runs.end());
    return b;
}

// The BMP with its 40-byte info header grown to the 124 bytes of the newest one, which SDL's
// reader takes and the image library refuses. The header's colour masks stay unused: the
// pixels must be paletted, run-length or 24-bit.
inline Bytes WithV5InfoHeader(const Bytes& bmp) {
    constexpr std::uint32_t kGrowth = 124 - 40;
    const auto read32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(bmp[at] | bmp[at + 1] << 8 | bmp[at + 2] << 16 | bmp[at + 3] << 24);
    };
    Bytes v5 = {'B', 'M'};
    detail::Put32(v5, read32(2) + kGrowth);  // the file's size
    detail::Put32(v5, 0);
    detail::Put32(v5, read32(10) + kGrowth);  // where the pixels start
    detail::Put32(v5, 124);
    v5.insert(v5.end(), bmp.begin() + 18, bmp.begin() + 14 + 40);
    for (int mask = 0; mask < 4; ++mask) detail::Put32(v5, 0);
    detail::Put32(v5, 0x73524742);  // "sRGB"
    v5.resize(14 + 124, 0);         // end points, gamma, intent and profile fields stay 0
    v5.insert(v5.end(), bmp.begin() + 14 + 40, bmp.end());
    return v5;
}

// A 24-bit BMP whose info header is `infoSize` bytes long: the core header's 16-bit fields
// at 12, else the later headers' fields as far as that size holds them and zeros past
// them, as the OS/2 headers of 16 to 64 bytes end after any field. Rows bottom-up.
inline Bytes BmpWithInfoHeader(std::uint32_t infoSize, int width, int height, const PixelFn& pixel) {
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    Bytes b = {'B', 'M'};
    detail::Put32(b, 0);  // the file's size, once known
    detail::Put32(b, 0);
    detail::Put32(b, 14 + infoSize);
    detail::Put32(b, infoSize);
    if (infoSize == 12) {
        for (int field : {width, height, 1, 24}) detail::Put16(b, static_cast<std::uint32_t>(field));
    } else {
        detail::Put32(b, static_cast<std::uint32_t>(width));
        detail::Put32(b, static_cast<std::uint32_t>(height));
        detail::Put16(b, 1);
        detail::Put16(b, 24);
        detail::Put32(b, 0);  // no compression
        detail::Put32(b, static_cast<std::uint32_t>(stride * static_cast<std::size_t>(height)));
    }
    b.resize(14 + infoSize, 0);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const Rgba c = pixel(x, y);
            b.insert(b.end(), {c[2], c[1], c[0]});
        }
        b.resize(b.size() + stride - static_cast<std::size_t>(width) * 3, 0);
    }
    for (int k = 0; k < 4; ++k) b[2 + k] = static_cast<std::uint8_t>(b.size() >> (8 * k));
    return b;
}

// A BMP cut inside its rows, with the picture of the whole rows it holds.
struct CutBmp {
    std::string name;
    Bytes bytes;
    std::uint32_t infoSize;
    int width, heldRows;
    PixelFn held;
    // Whether the readers on each road take its info header: the core one, those of the
    // newer Windows forms and the OS/2 one of 64 bytes. A cut file of another size shows
    // the rows it holds or is refused, and is never misread.
    bool mustShow;
};

// Cut BMPs of every size of info header, of the common forms and of sizes between them,
// each cut after one row and after several, and with pixels where a longer header has its
// compression and image size fields. And the smallest such file: a 16-byte header, one
// pixel wide, claiming 1000 rows, cut two bytes into its second row.
inline std::vector<CutBmp> CutBmpsOfEveryInfoHeader() {
    constexpr int kWidth = 5, kHeight = 6, kStride = 16;
    const PixelFn pixel = [](int x, int y) {
        return Rgba{static_cast<std::uint8_t>(40 * x + 3), static_cast<std::uint8_t>(30 * y + 5), 77, 255};
    };
    std::vector<CutBmp> cuts;
    const auto cutEach = [&](std::initializer_list<std::uint32_t> infoSizes, bool mustShow) {
        for (std::uint32_t infoSize : infoSizes) {
            const Bytes whole = BmpWithInfoHeader(infoSize, kWidth, kHeight, pixel);
            for (int held : {1, 4}) {
                // Part of the next row, short of its pixels.
                const std::size_t size = 14 + infoSize + static_cast<std::size_t>(held * kStride) + 7;
                const PixelFn lowest = [=](int x, int y) { return pixel(x, y + kHeight - held); };
                cuts.push_back({"a " + std::to_string(infoSize) + "-byte info header, " + std::to_string(held) + " row(s) held",
                                Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)), infoSize, kWidth,
                                held, lowest, mustShow});
            }
        }
    };
    cutEach({12, 40, 52, 56, 64, 108, 124}, true);
    cutEach({16, 17, 20, 23, 24, 39, 41, 100, 125}, false);
    const Bytes smallest = {0x42, 0x4d, 0x24, 0, 0, 0, 0, 0, 0, 0, 0x1e, 0, 0, 0, 0x10, 0, 0, 0,
                            1,    0,    0,    0, 0xe8, 3, 0, 0, 1, 0, 0x18, 0, 0, 0, 0, 0, 0x7f, 0x7f};
    cuts.push_back({"36 bytes, a 16-byte info header claiming 1000 rows", smallest, 16, 1, 1,
                    [](int, int) { return Rgba{0, 0, 0, 255}; }, false});
    return cuts;
}

}  // namespace korvelle_test
