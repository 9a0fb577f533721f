#include "platform/picture_header.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "crafted_pictures.h"
#include "support/pictures.h"

namespace korvelle_test {
namespace {

using platform::PictureFormat;
using platform::PictureSize;

Rgba Grey(int, int) { return Rgba{90, 90, 90, 255}; }

Bytes Jpeg(int width, int height, int flags = 0) { return EncodePicture(FIF_JPEG, width, height, false, Grey, flags); }

// The JPEG with `junk` put between its first segment and the next, as damaged files have
// it and libjpeg passes over.
Bytes WithJunkAfterFirstSegment(Bytes jpeg, const Bytes& junk) {
    const std::size_t next = 4 + ((std::size_t{jpeg[4]} << 8) | jpeg[5]);
    jpeg.insert(jpeg.begin() + static_cast<std::ptrdiff_t>(next), junk.begin(), junk.end());
    return jpeg;
}

TEST(PictureHeaderTest, FormatIsToldFromTheFirstBytesAlone) {
    const struct {
        const char* name;
        Bytes bytes;
        PictureFormat format;
    } cases[] = {
        {"jpeg", Jpeg(8, 8), PictureFormat::Jpeg},
        {"png", EncodePicture(FIF_PNG, 8, 8, false, Grey), PictureFormat::Png},
        {"gif", GifClaimingSize(8, 8), PictureFormat::Gif},
        {"bmp", EncodePicture(FIF_BMP, 8, 8, false, Grey), PictureFormat::Bmp},
        {"tiff", EncodePicture(FIF_TIFF, 8, 8, false, Grey), PictureFormat::Unknown},
        {"targa", EncodePicture(FIF_TARGA, 8, 8, false, Grey), PictureFormat::Unknown},
        {"dds", EncodeDds(8, 8, Grey), PictureFormat::Unknown},
        {"a JPEG's first two bytes", {0xFF, 0xD8}, PictureFormat::Unknown},
        {"nothing", {}, PictureFormat::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::ReadPictureHeader(c.bytes).format, c.format) << c.name;
}

TEST(PictureHeaderTest, AJpegsSizeComesFromItsFrameHeader) {
    const struct {
        const char* name;
        Bytes bytes;
        std::optional<PictureSize> size;
    } cases[] = {
        {"baseline", Jpeg(40, 30), PictureSize{40, 30}},
        {"progressive", Jpeg(37, 23, JPEG_PROGRESSIVE), PictureSize{37, 23}},
        {"CMYK", EncodeCmykJpeg(24, 16, Grey), PictureSize{24, 16}},
        {"long metadata first", WithJpegSegment(Jpeg(40, 30), 0xEF, Bytes(65000, 0xFF)), PictureSize{40, 30}},
        {"junk between segments", WithJunkAfterFirstSegment(Jpeg(40, 30), {0x00, 0x12, 0xFF, 0xFF}), PictureSize{40, 30}},
        {"claiming a huge size", ClaimingSize(FIF_JPEG, 60000, 50000), PictureSize{60000, 50000}},
        {"ending before its frame", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F'}, std::nullopt},
        {"a scan before any frame", Bytes{0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02, 0xFF, 0xD9}, std::nullopt},
    };
    for (const auto& c : cases) {
        const platform::PictureHeader header = platform::ReadPictureHeader(c.bytes);
        EXPECT_EQ(header.format, PictureFormat::Jpeg) << c.name;
        EXPECT_EQ(header.size, c.size) << c.name;
    }
}

// However a JPEG is cut, its header gives the whole size or none, and reads nothing past
// the cut (the sanitizer build watches that).
TEST(PictureHeaderTest, ACutJpegGivesItsSizeOnlyWhenTheFrameHeaderIsWhole) {
    const Bytes whole = WithExifOrientation(Jpeg(40, 30), 6);
    for (std::size_t cut = 0; cut < 1000 && cut < whole.size(); ++cut) {
        const std::vector<std::uint8_t> part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        const auto size = platform::PeekJpegHeader(part).size;
        EXPECT_TRUE(!size || *size == (PictureSize{40, 30})) << cut;
    }
    EXPECT_EQ(platform::PeekJpegHeader(whole).size, (PictureSize{40, 30}));
}

// The camera's orientation comes from the first Exif segment, in either byte order; a
// value outside 1-8 or an Exif block that ends early stands for 1.
TEST(PictureHeaderTest, OrientationComesFromTheFirstExifSegment) {
    const Bytes plain = Jpeg(16, 8);
    const Bytes xmp = {'h', 't', 't', 'p', ':', '/', '/', 'n', 's', 0, '<', 'x', '/', '>'};
    Bytes cutExif = WithExifOrientation(plain, 6);
    cutExif[5] = 20;  // the segment's length now ends it inside the directory
    const struct {
        const char* name;
        Bytes bytes;
        int orientation;
    } cases[] = {
        {"no Exif", plain, 1},
        {"8, little-endian", WithExifOrientation(plain, 8), 8},
        {"6, big-endian", WithExifOrientation(plain, 6, true), 6},
        {"3, after another APP1", WithJpegSegment(WithExifOrientation(plain, 3), 0xE1, xmp), 3},
        {"the first of two", WithExifOrientation(WithExifOrientation(plain, 5), 7), 7},
        {"9", WithExifOrientation(plain, 9), 1},
        {"0", WithExifOrientation(plain, 0, true), 1},
        {"a segment cut short", cutExif, 1},
    };
    for (const auto& c : cases) {
        const platform::PictureHeader header = platform::ReadPictureHeader(c.bytes);
        EXPECT_EQ(header.orientation, c.orientation) << c.name;
        EXPECT_EQ(header.size, (PictureSize{16, 8})) << c.name;
    }
}

// A claim the bytes cannot fill is told from the bytes alone, at the formats' best
// packing: deflate's 1032-fold, LZW's 4096 pixels for 12 bits, a BMP's rows as stored
// (the last may lack its padding). What packs near that best, and run-length BMPs, pass.
// A JPEG's scan data is what follows each scan header up to the next marker that is no
// restart: stuffed bytes and restart markers are data, while tables, comments, bytes
// between segments and whatever follows the image's end are not. A cut file's data runs
// to its end.
TEST(JpegScanDataBytes, CountOnlyWhatFollowsEachScanHeader) {
    const Bytes start = {0xFF, 0xD8};
    const Bytes comment = {0xFF, 0xFE, 0, 6, 'a', 'b', 'c', 'd'};
    const Bytes scanHeader = {0xFF, 0xDA, 0, 8, 1, 1, 0, 0, 63, 0};
    const Bytes data = {1, 2, 0xFF, 0x00, 3, 0xFF, 0xFF, 0xD3, 4};  // 9 bytes, a stuffed 0xFF and a restart
    const Bytes table = {0xFF, 0xC4, 0, 3, 0};
    const Bytes end = {0xFF, 0xD9};
    const auto joined = [](std::initializer_list<Bytes> parts) {
        Bytes bytes;
        for (const Bytes& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
        return bytes;
    };
    const struct {
        const char* name;
        Bytes bytes;
        std::size_t scanBytes;
    } cases[] = {
        {"one scan", joined({start, comment, scanHeader, data, end}), 9},
        {"two scans with a table and a comment between", joined({start, scanHeader, data, table, comment, scanHeader, data, end}), 18},
        {"bytes between segments", joined({start, comment, {7, 7, 7}, scanHeader, data, end}), 9},
        {"bytes after the end", joined({start, scanHeader, data, end, scanHeader, data}), 9},
        {"cut inside the data", joined({start, scanHeader, {1, 2, 3}}), 3},
        {"cut inside the scan header", joined({start, {0xFF, 0xDA, 0, 8, 1}}), 0},
        {"no JPEG", data, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::JpegScanDataBytes(c.bytes), c.scanBytes) << c.name;
}

TEST(BytesCanFillClaim, HoldsWhatTheFormatsBestPackingCanHold) {
    const PngHeader grey1000{1000, 0, 8, 0};
    const auto greyRows = [&](std::uint32_t rows) {
        PngHeader h = grey1000;
        h.height = rows;
        return PngWithImageData(h, Bytes(1000, 0x55));  // 1032 rows of 1001 bytes at the most
    };
    Bytes zeroOneBit = ZeroPng({kLimitWidth, kLimitHeight, 1, 0}, kLimitWidth / 8);
    const Bytes bmp = EncodePicture(FIF_BMP, 5, 3, false, Grey);  // rows of 15 bytes and 1 of padding
    const struct {
        const char* name;
        Bytes bytes;
        bool fills;
    } cases[] = {
        {"a PNG at deflate's best", greyRows(1032), true},
        {"a PNG a row past it", greyRows(1033), false},
        {"a 16-bit RGBA PNG of the limit's size cut after 4 KB", CutDeepPngClaimingTheLimit(), false},
        {"an interlaced PNG of little data", PngWithImageData({4096, 4096, 8, 0, true}, Bytes(1000, 0x55)), false},
        {"an all-zero 1-bit PNG of the limit's size", zeroOneBit, true},
        {"the same cut to 3000 bytes", Bytes(zeroOneBit.begin(), zeroOneBit.begin() + 3000), false},
        {"an all-zero screenshot", ZeroPng({7680, 4320, 8, 2}, 7680 * 3), true},
        {"a GIF of one pixel", GifClaimingSize(1, 1), true},
        {"a GIF claiming the limit with one pixel's codes", GifClaimingSize(kLimitWidth, kLimitHeight), false},
        {"a BMP", bmp, true},
        {"a BMP without its last padding byte", Bytes(bmp.begin(), bmp.end() - 1), true},
        {"a BMP cut inside its last row", Bytes(bmp.begin(), bmp.end() - 2), false},
        {"a BMP claiming the limit", ClaimingSize(FIF_BMP, kLimitWidth, kLimitHeight), false},
        {"a run-length BMP claiming the limit", RunLengthBmp(kLimitWidth, kLimitHeight, 8), true},
        {"a JPEG", Jpeg(16, 16), true},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::BytesCanFillClaim(c.bytes), c.fills) << c.name;
}

// A BMP cut inside its rows claims the whole rows it holds, in the direction it stores
// them; one that holds all its rows, or none, or whose runs bound nothing, is left alone.
TEST(BmpOfHeldRows, ClaimsTheWholeRowsTheBytesHold) {
    const Bytes bmp = EncodePicture(FIF_BMP, 5, 3, false, Grey);  // 54 bytes of headers, rows of 15 + 1
    const Bytes topDown = ClaimingSize(FIF_BMP, 16, -16);  // rows of 48 bytes
    const auto cut = [](const Bytes& b, std::size_t size) { return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(size)); };
    const auto heightOf = [](const Bytes& b) {
        return static_cast<std::int32_t>(b[22] | b[23] << 8 | b[24] << 16 | static_cast<std::uint32_t>(b[25]) << 24);
    };
    const struct {
        const char* name;
        Bytes bytes;
        std::optional<std::int32_t> height;  // the cut picture's, signed as stored
        std::size_t size = 0;
    } cases[] = {
        {"whole", bmp, std::nullopt},
        {"without its last padding byte", cut(bmp, bmp.size() - 1), std::nullopt},
        {"cut inside its last row", cut(bmp, bmp.size() - 2), 2, 54 + 32},
        {"cut inside its first row", cut(bmp, 54 + 14), std::nullopt},
        {"cut after its first row's pixels", cut(bmp, 54 + 15), 1, 54 + 15},
        {"top-down, cut inside its second row", cut(topDown, 54 + 48 + 20), -1, 54 + 48},
        {"run-length, claiming the limit", RunLengthBmp(kLimitWidth, kLimitHeight, 8), std::nullopt},
        {"claiming the limit", ClaimingSize(FIF_BMP, kLimitWidth, kLimitHeight), std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<Bytes> held = platform::BmpOfHeldRows(c.bytes);
        ASSERT_EQ(held.has_value(), c.height.has_value()) << c.name;
        if (!held) continue;
        EXPECT_EQ(heightOf(*held), *c.height) << c.name;
        EXPECT_EQ(held->size(), c.size) << c.name;
        EXPECT_TRUE(platform::BytesCanFillClaim(*held)) << c.name;
        EXPECT_EQ(held->at(2) | held->at(3) << 8, static_cast<int>(c.size)) << c.name << ": the file's size";
    }
}

// The layout comes from the header chunk, and transparency from a chunk before the image
// data only, as decoders read it; bytes that end anywhere give what they hold.
TEST(PeekPngLayout, ReadsTheDepthAndColourTypeAndATransparencyChunkBeforeTheImageData) {
    const Bytes png = ZeroPng({4, 3, 16, 2}, 4 * 6);
    const Bytes transparent = {0, 1, 0, 2, 0, 3};
    struct Case {
        const char* name;
        Bytes bytes;
        std::optional<platform::PngLayout> layout;
    };
    for (const Case& c : {
             Case{"plain", png, platform::PngLayout{16, 2, false}},
             Case{"transparency first", WithPngChunkAt(png, kPngHeaderEnd, "tRNS", transparent), platform::PngLayout{16, 2, true}},
             Case{"transparency after the data", WithPngChunkAt(png, png.size() - 12, "tRNS", transparent),
                  platform::PngLayout{16, 2, false}},
             Case{"cut inside a chunk's length", Bytes(png.begin(), png.begin() + kPngHeaderEnd + 3), platform::PngLayout{16, 2, false}},
             Case{"cut inside the header chunk", Bytes(png.begin(), png.begin() + 25), std::nullopt},
             Case{"no png", EncodePicture(FIF_BMP, 4, 3, false, [](int, int) { return Rgba{1, 2, 3, 255}; }), std::nullopt},
         }) {
        EXPECT_EQ(platform::PeekPngLayout(c.bytes), c.layout) << c.name;
    }
}

// A BMP's sides are read where its info header holds them: 16 bits at 18 and 20 in the
// core header, 32 bits at 18 and 22 in every longer one, OS/2's short ones too. A header
// shorter than the core one holds none, whatever bytes follow it.
TEST(PeekBmpSize, ReadsTheSidesWhereTheInfoHeaderHoldsThem) {
    const Bytes core = BmpWithInfoHeader(12, 300, 2, Grey);
    const struct {
        const char* name;
        Bytes bytes;
        std::optional<PictureSize> size;
    } cases[] = {
        {"the core header", core, PictureSize{300, 2}},
        {"a 16-byte header", BmpWithInfoHeader(16, 300, 2, Grey), PictureSize{300, 2}},
        {"a 13-byte header", BmpWithInfoHeader(13, 300, 2, Grey), PictureSize{300, 2}},
        {"a 40-byte header", BmpWithInfoHeader(40, 300, 2, Grey), PictureSize{300, 2}},
        {"an 11-byte header", BmpWithInfoHeader(11, 300, 2, Grey), std::nullopt},
        {"a header of its size alone", BmpWithInfoHeader(4, 300, 2, Grey), std::nullopt},
        {"the core header, ending inside it", Bytes(core.begin(), core.begin() + 25), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::PeekBmpSize(c.bytes), c.size) << c.name;
}

// Whatever the size of its info header, a cut BMP's copy claims the rows it holds and
// differs from the file's bytes only in the fields that header holds: the file's size, the
// height, and the image size from 24 bytes on. Past the header lie pixels, and past the
// copy nothing. A header too short for a bit count, or a file that ends inside its
// headers, holds no rows.
TEST(BmpOfHeldRows, WritesOnlyTheFieldsTheInfoHeaderHolds) {
    for (const CutBmp& c : CutBmpsOfEveryInfoHeader()) {
        const std::optional<Bytes> held = platform::BmpOfHeldRows(c.bytes);
        EXPECT_TRUE(held) << c.name;
        if (!held) continue;
        const std::size_t stride = (static_cast<std::size_t>(c.width) * 3 + 3) / 4 * 4;
        const std::size_t size = std::min(c.bytes.size(), 14 + c.infoSize + static_cast<std::size_t>(c.heldRows) * stride);
        Bytes want(c.bytes.begin(), c.bytes.begin() + static_cast<std::ptrdiff_t>(size));
        const auto put = [&](std::size_t at, std::size_t count, std::size_t value) {
            for (std::size_t k = 0; k < count; ++k) want[at + k] = static_cast<std::uint8_t>(value >> (8 * k));
        };
        put(2, 4, size);
        if (c.infoSize == 12) put(20, 2, static_cast<std::size_t>(c.heldRows));
        if (c.infoSize > 12) put(22, 4, static_cast<std::size_t>(c.heldRows));
        if (c.infoSize >= 24) put(34, 4, static_cast<std::size_t>(c.heldRows) * stride);
        EXPECT_EQ(*held, want) << c.name;
        EXPECT_TRUE(platform::BytesCanFillClaim(*held)) << c.name;
    }
    const Bytes v3 = BmpWithInfoHeader(56, 5, 6, Grey);
    for (std::uint32_t infoSize : {11u, 13u, 15u}) {
        const Bytes tooShort = BmpWithInfoHeader(infoSize, 5, 6, Grey);
        EXPECT_FALSE(platform::BmpOfHeldRows(Bytes(tooShort.begin(), tooShort.end() - 20))) << infoSize;
    }
    for (std::size_t end : {30, 37, 69, 70}) EXPECT_FALSE(platform::BmpOfHeldRows(Bytes(v3.begin(), v3.begin() + end))) << end;
}

}  // namespace
}  // namespace korvelle_test
