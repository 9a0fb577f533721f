#include "platform/pixmap_decoders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "crafted_pictures.h"
#include "encoded_jpegs.h"
#include "jpeg_row_collector.h"
#include "platform/picture_header.h"
#include "support/memory_cap.h"
#include "support/pictures.h"
#include "support/scratch_folder.h"

namespace korvelle_test {
namespace {

using platform::JpegDecode;
using platform::PixelFormat;
using platform::PixmapBytes;
using platform::TPixmap;

using Decoder = std::shared_ptr<TPixmap> (*)(PixmapBytes);

// 16 x 16 in four solid quadrants, aligned to JPEG's 8 x 8 blocks so that even the lossy
// format keeps them nearly exact; any flip or swap of rows, columns or channels shows.
constexpr Rgba kQuadrants[4] = {{0xE0, 0x10, 0x10, 0xFF}, {0x10, 0xE0, 0x10, 0x80},
                                {0x10, 0x10, 0xE0, 0x00}, {0xF0, 0xF0, 0xF0, 0x40}};

Rgba QuadrantAt(int x, int y) { return kQuadrants[(y / 8) * 2 + x / 8]; }
Rgba OpaqueQuadrantAt(int x, int y) {
    Rgba c = QuadrantAt(x, y);
    c[3] = 255;
    return c;
}

Rgba PixelOf(const TPixmap& pixmap, int x, int y) {
    const std::uint32_t argb = pixmap.ReadPixel(x, y);
    return {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
            static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)};
}

// Every pixel of the buffer within `tolerance` of `want` in every channel.
void ExpectPixels(const std::shared_ptr<TPixmap>& pixmap, int width, int height, PixelFormat format, const PixelFn& want,
                  int tolerance, const std::string& what) {
    ASSERT_TRUE(pixmap) << what;
    ASSERT_EQ(pixmap->width, width) << what;
    ASSERT_EQ(pixmap->height, height) << what;
    EXPECT_EQ(pixmap->format, format) << what;
    int wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgba got = PixelOf(*pixmap, x, y), wanted = want(x, y);
            for (int c = 0; c < 4; ++c) wrong += std::abs(got[c] - wanted[c]) > tolerance;
        }
    EXPECT_EQ(wrong, 0) << what;
}

std::shared_ptr<TPixmap> ThroughTheChain(PixmapBytes bytes) { return TPixmap::LoadFromMemory(bytes.data(), bytes.size()); }

TEST(PixmapDecoders, AreAskedTgaFirstThenTheImageLibraryThenJpegPngBmp) {
    EXPECT_EQ(platform::TPixmapDecoders::Default().Names(),
              (std::vector<std::string>{"TGA", "FreeImage", "JPEG", "PNG", "BMP"}));
}

TEST(PixmapDecoders, TheFirstThatYieldsWinsAndNoneYieldingGivesNull) {
    std::vector<std::string> asked;
    auto fake = [&asked](std::string name, bool yields) {
        return [&asked, name, yields](PixmapBytes) {
            asked.push_back(name);
            return yields ? TPixmap::Create(1, 1, PixelFormat::RGB888) : nullptr;
        };
    };
    platform::TPixmapDecoders decoders;
    decoders.Register("late", fake("late", true));
    decoders.Register("middle", fake("middle", true));
    decoders.Register("early", fake("early", false));
    EXPECT_EQ(decoders.Names(), (std::vector<std::string>{"early", "middle", "late"}));
    EXPECT_TRUE(decoders.Decode({}));
    EXPECT_EQ(asked, (std::vector<std::string>{"early", "middle"}));

    platform::TPixmapDecoders refusing;
    refusing.Register("only", fake("only", false));
    EXPECT_EQ(refusing.Decode({}), nullptr);
}

TEST(PixmapDecoders, EachPlaceReadsItsFormatTopDownAsRgbOrRgba) {
    struct Case {
        const char* name;
        FREE_IMAGE_FORMAT format;
        int saveFlags;
        bool alpha;
        int tolerance;
        Decoder own;
    };
    const Case cases[] = {
        {"PNG", FIF_PNG, 0, false, 0, platform::DecodePng},
        {"PNG with alpha", FIF_PNG, 0, true, 0, platform::DecodePng},
        {"TGA", FIF_TARGA, 0, false, 0, platform::DecodeTga},
        {"TGA with alpha, run-length packed", FIF_TARGA, TARGA_SAVE_RLE, true, 0, platform::DecodeTga},
        {"BMP", FIF_BMP, 0, false, 0, platform::DecodeBmp},
        {"BMP with alpha", FIF_BMP, 0, true, 0, platform::DecodeBmp},
        {"JPEG", FIF_JPEG, JPEG_QUALITYSUPERB | JPEG_SUBSAMPLING_444, false, 6, platform::DecodeJpeg},
    };
    for (const Case& c : cases) {
        const Bytes bytes = EncodePicture(c.format, 16, 16, c.alpha, QuadrantAt, c.saveFlags);
        const PixelFormat format = c.alpha ? PixelFormat::RGBA8888 : PixelFormat::RGB888;
        const PixelFn want = c.alpha ? PixelFn(QuadrantAt) : PixelFn(OpaqueQuadrantAt);
        ExpectPixels(c.own(bytes), 16, 16, format, want, c.tolerance, std::string(c.name) + ", its own place");
        ExpectPixels(platform::DecodeWithFreeImage(bytes), 16, 16, format, want, c.tolerance,
                     std::string(c.name) + ", FreeImage");
        ExpectPixels(ThroughTheChain(bytes), 16, 16, format, want, c.tolerance, std::string(c.name) + ", the chain");
    }
    EXPECT_EQ(platform::DecodeTga(EncodePicture(FIF_PNG, 16, 16, false, QuadrantAt)), nullptr)
        << "the TGA place takes TGA only";
}

// The forms that users' folders hold beside the plain ones, each through the decoder
// chain as pictures reach the engine.
TEST(PixmapDecoders, PicturesOfEveryFormKeepTheirColoursAndTheAlphaOfTheirFormat) {
    const std::uint8_t greys[] = {0, 10, 50, 100};
    const std::vector<Rgba> palette = {{200, 10, 10, 0}, {10, 200, 10, 128}, {10, 10, 200, 255}};
    const std::vector<Rgba> two = {{0, 0, 0, 255}, {250, 240, 230, 255}};
    const auto grey = [&](int x, int) { return Rgba{greys[x], greys[x], greys[x], 255}; };
    const auto opaque_rgba = [](int x, int y) { return Rgba{static_cast<std::uint8_t>(40 * x), 90, static_cast<std::uint8_t>(60 * y), 255}; };
    const auto checker = [](int x, int y) { return (x + y) % 2 == 1; };
    const auto bands = [](int x, int) { return static_cast<std::uint8_t>(x / 3); };
    const auto padded = [](int x, int y) { return Rgba{static_cast<std::uint8_t>(30 * x), static_cast<std::uint8_t>(30 * y), 77, 0}; };
    struct Case {
        const char* name;
        Bytes bytes;
        int width, height;
        PixelFormat format;
        PixelFn want;
        int tolerance;
    };
    const Case cases[] = {
        {"16-bit grey keeps its levels",
         EncodeGrey16Png(4, 1, [&](int x, int) { return static_cast<std::uint16_t>(greys[x] * 257); }), 4, 1,
         PixelFormat::RGB888, grey, 0},
        {"32-bit RGBA whose pixels are all opaque", EncodeRgbaPng(4, 3, opaque_rgba), 4, 3, PixelFormat::RGBA8888,
         opaque_rgba, 0},
        {"paletted with a transparency table", EncodePalettedPng(6, 1, palette, [](int x, int) { return x % 3; }), 6, 1,
         PixelFormat::RGBA8888, [&](int x, int) { return palette[x % 3]; }, 0},
        {"CMYK JPEG", EncodeCmykJpeg(16, 16, OpaqueQuadrantAt), 16, 16, PixelFormat::RGB888, OpaqueQuadrantAt, 8},
        {"BMP with a V5 header", EncodeBmpV5(16, 16, QuadrantAt), 16, 16, PixelFormat::RGBA8888, QuadrantAt, 0},
        {"1-bit BMP", EncodeBmp1Bit(9, 3, two, checker), 9, 3, PixelFormat::RGB888,
         [&](int x, int y) { return two[checker(x, y)]; }, 0},
        {"run-length BMP", EncodeBmpRle8(7, 3, palette, bands), 7, 3, PixelFormat::RGB888,
         [&](int x, int y) {
             Rgba c = palette[bands(x, y)];
             c[3] = 255;
             return c;
         },
         0},
        {"32-bit BMP whose fourth bytes are padding", EncodePicture(FIF_BMP, 4, 4, true, padded), 4, 4,
         PixelFormat::RGB888,
         [&](int x, int y) {
             Rgba c = padded(x, y);
             c[3] = 255;
             return c;
         },
         0},
    };
    for (const Case& c : cases)
        ExpectPixels(ThroughTheChain(c.bytes), c.width, c.height, c.format, c.want, c.tolerance, c.name);
}

// A few bytes can claim any size: every decoder reads the size first and refuses the
// picture before allocating for it. A decoder that believed a claim would meet the memory
// cap, and fail the test, rather than take the machine's memory.
TEST(PixmapDecoders, HeadersClaimingHugePicturesAreRefusedBeforeDecoding) {
    const auto claims = PicturesClaimingHugeSizes();
    ExpectWithinMemory(256, [&] {
        bool refused = true;
        const auto expectNone = [&](const std::shared_ptr<TPixmap>& pixmap, const std::string& what) {
            if (!pixmap) return;
            refused = false;
            std::cerr << what << " was decoded\n";
        };
        for (const auto& c : claims) {
            for (Decoder decode : {platform::DecodeTga, platform::DecodeWithFreeImage, platform::DecodeJpeg,
                                   platform::DecodePng, platform::DecodeBmp}) {
                expectNone(decode(c.bytes), c.file);
            }
            expectNone(ThroughTheChain(c.bytes), c.file + " through the chain");
        }
        return refused;
    });
    EXPECT_TRUE(ThroughTheChain(GifClaimingSize(1, 1))) << "the same GIF at its true size";
    EXPECT_TRUE(TPixmap::FitsLimits(16384, 8192));
    EXPECT_FALSE(TPixmap::FitsLimits(16384, 8193));
    EXPECT_TRUE(TPixmap::FitsLimits(65536, 1));
    EXPECT_FALSE(TPixmap::FitsLimits(65537, 1));
}

// The image library's JPEG reader trusts the counts in a camera's metadata; a damaged
// Exif segment must not reach it, wherever libjpeg would still find it: the picture
// decodes without it, or, when its markers cannot be followed, is refused.
TEST(PixmapDecoders, DamagedJpegMetadataIsNotParsed) {
    const Bytes rgb = EncodePicture(FIF_JPEG, 16, 16, false, OpaqueQuadrantAt, 95);
    const Bytes noLengthThenExif = DamagedExifBehindASegmentOfNoLength();
    const struct {
        const char* name;
        Bytes bytes;
        bool decodes;
    } cases[] = {
        {"Exif first", WithExifClaimingEntries(rgb), true},
        {"CMYK, Exif first", WithExifClaimingEntries(EncodeCmykJpeg(16, 16, OpaqueQuadrantAt)), true},
        {"junk after the start marker", WithBytesAfterStart(WithExifClaimingEntries(rgb), Bytes(20, 0x12)), false},
        {"after a segment of no length", WithBytesBeforeFirstScan(rgb, noLengthThenExif), true},
    };
    for (const auto& c : cases) {
        if (!c.decodes) {
            EXPECT_FALSE(platform::DecodeWithFreeImage(c.bytes)) << c.name;
            EXPECT_FALSE(ThroughTheChain(c.bytes)) << c.name;
            continue;
        }
        ExpectPixels(platform::DecodeWithFreeImage(c.bytes), 16, 16, PixelFormat::RGB888, OpaqueQuadrantAt, 12,
                     std::string(c.name) + ", the library");
        ExpectPixels(ThroughTheChain(c.bytes), 16, 16, PixelFormat::RGB888, OpaqueQuadrantAt, 12,
                     std::string(c.name) + ", the chain");
    }
}

TEST(PixmapDecoders, HeaderPeeksStopAtTheEndOfTheBytes) {
    const Bytes gif = GifClaimingSize(300, 200);
    Bytes wider_image = gif;
    wider_image[6] = 10;  // a screen narrower than its image
    wider_image[7] = 0;
    const auto gif_size = platform::PeekGifSize(wider_image);
    ASSERT_TRUE(gif_size);
    EXPECT_EQ(gif_size->width, 300);
    EXPECT_EQ(gif_size->height, 200);
    for (std::size_t cut = 0; cut < 30; ++cut)
        EXPECT_FALSE(platform::PeekGifSize(Bytes(gif.begin(), gif.begin() + cut))) << cut;

    const Bytes bmp = ClaimingSize(FIF_BMP, 640, -480);
    const auto bmp_size = platform::PeekBmpSize(bmp);
    ASSERT_TRUE(bmp_size);
    EXPECT_EQ(bmp_size->width, 640);
    EXPECT_EQ(bmp_size->height, 480) << "rows running top-down";
    EXPECT_FALSE(platform::PeekBmpSize(Bytes(bmp.begin(), bmp.begin() + 25)));
    EXPECT_FALSE(platform::PeekBmpSize(gif));

    const Bytes dds = DdsClaimingSize(70000, 3);
    const auto dds_size = platform::PeekDdsSize(dds);
    ASSERT_TRUE(dds_size);
    EXPECT_EQ(dds_size->width, 70000);
    EXPECT_EQ(dds_size->height, 3);
    EXPECT_FALSE(platform::PeekDdsSize(Bytes(dds.begin(), dds.begin() + 19)));
    EXPECT_FALSE(platform::PeekDdsSize(gif));
}

TEST(PixmapDecoders, NothingReadsBytesThatAreNoPicture) {
    const Bytes png = EncodePicture(FIF_PNG, 16, 16, false, QuadrantAt);
    const Bytes bmp = EncodePicture(FIF_BMP, 16, 16, false, QuadrantAt);
    const Bytes gif = GifClaimingSize(16, 16);
    const std::string text = "This is a set file, not a picture.\r\n";
    // A TGA's footer with six bytes of header before it, whose image id runs past the end:
    // the library's reader allocated from what it read outside the file, even for a peek.
    Bytes tgaFooterOnly = {0x60, 0x70, 0x87, 0x80, 0x20, 0x09};
    for (char c : std::string_view("TRUEVISION-XFILE.\0", 18)) tgaFooterOnly.push_back(static_cast<std::uint8_t>(c));
    struct Case {
        const char* name;
        Bytes bytes;
        bool imageLibraryRefuses;  // it fills out some cut files rather than refuse them
    };
    const Case cases[] = {
        {"text", Bytes(text.begin(), text.end()), true},
        {"empty", {}, true},
        {"PNG cut after its header", Bytes(png.begin(), png.begin() + 40), true},
        {"BMP cut inside its pixels", Bytes(bmp.begin(), bmp.begin() + 100), false},
        {"GIF cut before its image", Bytes(gif.begin(), gif.begin() + 24), true},
        {"TGA footer alone", tgaFooterOnly, true},
    };
    EXPECT_FALSE(platform::PeekPictureSize(tgaFooterOnly));
    for (const Case& c : cases) {
        if (c.imageLibraryRefuses) {
            EXPECT_EQ(ThroughTheChain(c.bytes), nullptr) << c.name;
            EXPECT_EQ(platform::DecodeTga(c.bytes), nullptr) << c.name;
        }
        for (Decoder own : {platform::DecodeJpeg, platform::DecodePng, platform::DecodeBmp})
            EXPECT_EQ(own(c.bytes), nullptr) << c.name;
    }

    ScratchFolder folder;
    EXPECT_EQ(TPixmap::Load(folder.Write("notes.png", text)), nullptr);
    EXPECT_EQ(TPixmap::Load(folder.Path("missing.png")), nullptr);
    EXPECT_TRUE(TPixmap::Load(folder.Write("real.png", AsString(png))));
}

TEST(PixmapDecoders, ACoveringJpegDecodeTakesTheSmallestScaleThatCovers) {
    // 2000 x 1500 decodes at 1/8 (250 x 188), 1/4 (500 x 375), 1/2 (1000 x 750) or whole.
    const Bytes bytes = EncodePicture(FIF_JPEG, 2000, 1500, false, [](int x, int) {
        return x < 1000 ? Rgba{200, 60, 20, 255} : Rgba{20, 60, 200, 255};
    });
    struct Case {
        int coverWidth, coverHeight;
        int width, height;
    };
    for (const Case& c : {Case{64, 64, 250, 188}, Case{250, 188, 250, 188}, Case{251, 10, 500, 375},
                          Case{10, 189, 500, 375}, Case{1000, 750, 1000, 750}, Case{1024, 1024, 2000, 1500},
                          Case{4096, 4096, 2000, 1500}}) {
        RowCollector rows;
        ASSERT_EQ(platform::DecodeJpegCovering(bytes, c.coverWidth, c.coverHeight, rows), JpegDecode::Decoded);
        EXPECT_EQ(rows.width, c.width) << c.coverWidth << " x " << c.coverHeight;
        EXPECT_EQ(rows.height, c.height) << c.coverWidth << " x " << c.coverHeight;
        ASSERT_EQ(rows.rows.size(), static_cast<std::size_t>(c.height));
        // RGBA, left half red, right half blue, opaque.
        const std::vector<std::uint8_t>& middle = rows.rows[static_cast<std::size_t>(c.height / 2)];
        const std::size_t right = static_cast<std::size_t>(c.width - 1) * 4;
        EXPECT_NEAR(middle[0], 200, 6);
        EXPECT_NEAR(middle[2], 20, 6);
        EXPECT_EQ(middle[3], 255);
        EXPECT_NEAR(middle[right], 20, 6);
        EXPECT_NEAR(middle[right + 2], 200, 6);
        EXPECT_EQ(middle[right + 3], 255);
    }

    // A grey JPEG comes as RGBA too.
    FIBITMAP* grey = FreeImage_Allocate(16, 16, 8);
    for (int y = 0; y < 16; ++y) std::fill_n(FreeImage_GetScanLine(grey, y), 16, BYTE{100});
    RowCollector rows;
    ASSERT_EQ(platform::DecodeJpegCovering(SaveToBytes(grey, FIF_JPEG), 16, 16, rows), JpegDecode::Decoded);
    ASSERT_EQ(rows.rows.size(), 16u);
    EXPECT_EQ(std::vector<std::uint8_t>(rows.rows[5].begin(), rows.rows[5].begin() + 4),
              (std::vector<std::uint8_t>{100, 100, 100, 255}));
}

// Damage the full decoder goes past, and colour spaces without an RGB form, leave the
// covering decode to the image library; what is no JPEG is refused.
TEST(PixmapDecoders, ACoveringJpegDecodeRefusesWhatItCannotReadCleanly) {
    Bytes truncated = EncodePicture(FIF_JPEG, 64, 64, false, [](int x, int y) {
        return Rgba{static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 90, 255};
    });
    truncated.resize(truncated.size() * 2 / 3);
    // Two components: colours libjpeg has no name for, which it gives only as they are.
    const Bytes unnamed = CompressJpeg(
        16, 16, 2, JCS_UNKNOWN, [](jpeg_compress_struct&) {},
        [](int y, std::uint8_t* row) { std::fill_n(row, 32, static_cast<std::uint8_t>(y * 16)); });
    const Bytes png = EncodePicture(FIF_PNG, 16, 16, false, QuadrantAt);
    const struct {
        const Bytes* bytes;
        JpegDecode outcome;
    } cases[] = {{&truncated, JpegDecode::Damaged}, {&unnamed, JpegDecode::Unsupported}, {&png, JpegDecode::Refused}};
    for (const auto& c : cases) {
        RowCollector rows;
        EXPECT_EQ(platform::DecodeJpegCovering(*c.bytes, 16, 16, rows), c.outcome);
    }
    EXPECT_TRUE(platform::DecodeJpeg(truncated)) << "the full decoder shows what it can";

    // A header claiming a picture over the limits is refused before the sink hears of it,
    // however small the decode would be: libjpeg would allocate for the whole picture.
    for (const Bytes& huge : {ClaimingSize(FIF_JPEG, 16384, 8193), ClaimingSize(FIF_JPEG, 60000, 60000)}) {
        RowCollector rows;
        EXPECT_EQ(platform::DecodeJpegCovering(huge, 16, 16, rows), JpegDecode::Refused);
        EXPECT_EQ(rows.width, 0);
    }

    // A sink may refuse the size, and no row comes.
    class Refusing : public RowCollector {
        bool Begin(int, int) override { return false; }
    } refusing;
    EXPECT_EQ(platform::DecodeJpegCovering(EncodePicture(FIF_JPEG, 16, 16, false, QuadrantAt), 16, 16, refusing),
              JpegDecode::Unsupported);
    EXPECT_TRUE(refusing.rows.empty());
}


// A sink that asks to stop ends the decode at libjpeg's next step, with no picture: while
// a progressive picture's scans are read, while rows are made, or before libjpeg holds the
// coefficients it was told of.
TEST(PixmapDecoders, ACoveringJpegDecodeStopsWhenItsSinkAsks) {
    class StoppingAfter : public RowCollector {
    public:
        explicit StoppingAfter(int asks) : asks_(asks) {}
        bool StopRequested() override { return --asks_ < 0; }

    private:
        int asks_;
    };
    const auto pixel = [](int x, int y) { return Rgba{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 90, 255}; };
    const Bytes baseline = EncodePicture(FIF_JPEG, 256, 256, false, pixel);
    const Bytes progressive = EncodePicture(FIF_JPEG, 256, 256, false, pixel, JPEG_PROGRESSIVE);
    for (const Bytes* bytes : {&baseline, &progressive}) {
        for (int asks : {0, 1, 20}) {
            StoppingAfter rows(asks);
            EXPECT_EQ(platform::DecodeJpegCovering(*bytes, 256, 256, rows), JpegDecode::Stopped) << asks;
            EXPECT_LT(rows.rows.size(), 20u) << asks;
        }
    }
}

// Headers within the limits whose bytes cannot fill them are refused by every decoder that
// would allocate the claim first; believed, the cut 16-bit PNG alone takes a gigabyte.
TEST(PixmapDecodersClaims, ClaimsTheBytesCannotFillAreRefusedBeforeDecoding) {
    const std::vector<ClaimedPicture> cases = ClaimsTheirBytesCannotFill();
    ExpectWithinMemory(256, [&] {
        bool refused = true;
        for (const auto& c : cases) {
            for (Decoder decode : {platform::DecodeWithFreeImage, platform::DecodePng, platform::DecodeBmp}) {
                if (!decode(c.bytes)) continue;
                std::cerr << c.file << " was decoded\n";
                refused = false;
            }
            if (ThroughTheChain(c.bytes)) {
                std::cerr << c.file << " was decoded through the chain\n";
                refused = false;
            }
        }
        return refused;
    });
}

// A BMP cut inside its rows shows the whole rows it holds, whichever reader takes it: the
// image library the plain form, SDL the newer info header. Rows are stored bottom-up, so
// those held are the picture's lowest.
TEST(PixmapDecodersClaims, ABmpCutInsideItsRowsShowsTheRowsItHolds) {
    constexpr int kWidth = 40, kHeight = 30, kHeld = 12;
    const PixelFn pixel = [](int x, int y) { return Rgba{static_cast<std::uint8_t>(6 * x), static_cast<std::uint8_t>(8 * y), 77, 255}; };
    const PixelFn lowest = [&](int x, int y) { return pixel(x, y + kHeight - kHeld); };
    const Bytes plain = EncodePicture(FIF_BMP, kWidth, kHeight, false, pixel);
    const struct {
        const char* name;
        Bytes whole;
    } cases[] = {{"plain", plain}, {"newer info header", WithV5InfoHeader(plain)}};
    for (const auto& c : cases) {
        // Half a row past the rows held: 120 bytes a row, no padding.
        const std::size_t rowsStart = c.whole.size() - kWidth * 3 * kHeight;
        const Bytes cut(c.whole.begin(), c.whole.begin() + static_cast<std::ptrdiff_t>(rowsStart + kWidth * 3 * kHeld + 60));
        ExpectPixels(ThroughTheChain(cut), kWidth, kHeld, PixelFormat::RGB888, lowest, 0, c.name);
        ExpectPixels(platform::DecodeBmp(cut), kWidth, kHeld, PixelFormat::RGB888, lowest, 0, c.name);
    }
}

// A cut BMP of any size of info header shows the whole rows it holds, or is refused by a
// reader that does not take its header; none misreads the rows or reads past the bytes
// (the sanitizer build watches that). The common headers show through the chain.
TEST(PixmapDecodersClaims, ACutBmpOfAnyInfoHeaderShowsItsHeldRowsOrIsRefused) {
    for (const CutBmp& c : CutBmpsOfEveryInfoHeader()) {
        const struct {
            const char* reader;
            std::shared_ptr<TPixmap> pixmap;
            bool mustShow;
        } decodes[] = {
            {"the image library", platform::DecodeWithFreeImage(c.bytes), false},
            {"SDL's reader", platform::DecodeBmp(c.bytes), c.mustShow},
            {"the chain", ThroughTheChain(c.bytes), c.mustShow},
        };
        for (const auto& d : decodes) {
            if (!d.pixmap && !d.mustShow) continue;
            ExpectPixels(d.pixmap, c.width, c.heldRows, PixelFormat::RGB888, c.held, 0, c.name + ", " + d.reader);
        }
    }
}

}  // namespace
}  // namespace korvelle_test
