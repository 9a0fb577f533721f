#include "platform/pixmap_decoders.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace korvelle_test {
namespace {

using platform::PixelFormat;
using platform::PixmapBytes;
using platform::TPixmap;

using Bytes = std::vector<std::uint8_t>;

// 16 x 16 in four solid quadrants, aligned to JPEG's 8 x 8 blocks so that even the lossy
// format keeps them nearly exact; any flip or swap of rows, columns or channels shows.
constexpr std::uint32_t kQuadrants[4] = {0xFFE01010, 0x8010E010, 0x001010E0, 0x40F0F0F0};

std::uint32_t QuadrantAt(int x, int y) { return kQuadrants[(y / 8) * 2 + x / 8]; }

// The quadrant picture saved by the image library in one of its formats.
Bytes Encoded(FREE_IMAGE_FORMAT format, bool alpha, int flags = 0) {
    FIBITMAP* dib = FreeImage_Allocate(16, 16, alpha ? 32 : 24);
    const int step = alpha ? 4 : 3;
    for (int y = 0; y < 16; ++y) {
        BYTE* out = FreeImage_GetScanLine(dib, 15 - y);  // the library's rows run bottom-up
        for (int x = 0; x < 16; ++x, out += step) {
            const std::uint32_t argb = QuadrantAt(x, y);
            out[FI_RGBA_RED] = static_cast<BYTE>(argb >> 16);
            out[FI_RGBA_GREEN] = static_cast<BYTE>(argb >> 8);
            out[FI_RGBA_BLUE] = static_cast<BYTE>(argb);
            if (alpha) out[FI_RGBA_ALPHA] = static_cast<BYTE>(argb >> 24);
        }
    }
    FIMEMORY* memory = FreeImage_OpenMemory();
    EXPECT_TRUE(FreeImage_SaveToMemory(format, dib, memory, flags));
    BYTE* data = nullptr;
    DWORD size = 0;
    FreeImage_AcquireMemory(memory, &data, &size);
    Bytes bytes(data, data + size);
    FreeImage_CloseMemory(memory);
    FreeImage_Unload(dib);
    return bytes;
}

void ExpectQuadrants(const std::shared_ptr<TPixmap>& pixmap, bool alpha, int tolerance, const std::string& what) {
    ASSERT_TRUE(pixmap) << what;
    ASSERT_EQ(pixmap->width, 16) << what;
    ASSERT_EQ(pixmap->height, 16) << what;
    EXPECT_EQ(pixmap->format, alpha ? PixelFormat::RGBA8888 : PixelFormat::RGB888) << what;
    int wrong = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const std::uint32_t want = alpha ? QuadrantAt(x, y) : (QuadrantAt(x, y) | 0xFF000000);
            const std::uint32_t got = pixmap->ReadPixel(x, y);
            for (int shift = 0; shift < 32; shift += 8) {
                wrong += std::abs(static_cast<int>((want >> shift) & 0xFF) - static_cast<int>((got >> shift) & 0xFF)) >
                         tolerance;
            }
        }
    }
    EXPECT_EQ(wrong, 0) << what;
}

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

TEST(PixmapDecoders, EachReadsItsFormatTopDownAsRgbOrRgba) {
    struct Case {
        const char* name;
        FREE_IMAGE_FORMAT format;
        int saveFlags;
        bool alpha;
        int tolerance;
        std::shared_ptr<TPixmap> (*own)(PixmapBytes);
    };
    const Case cases[] = {
        {"PNG", FIF_PNG, 0, false, 0, platform::DecodePng},
        {"PNG with alpha", FIF_PNG, 0, true, 0, platform::DecodePng},
        {"TGA", FIF_TARGA, 0, false, 0, platform::DecodeTga},
        {"TGA with alpha, run-length packed", FIF_TARGA, TARGA_SAVE_RLE, true, 0, platform::DecodeTga},
        {"BMP", FIF_BMP, 0, false, 0, platform::DecodeBmp},
        {"JPEG", FIF_JPEG, JPEG_QUALITYSUPERB | JPEG_SUBSAMPLING_444, false, 6, platform::DecodeJpeg},
    };
    for (const Case& c : cases) {
        const Bytes bytes = Encoded(c.format, c.alpha, c.saveFlags);
        ExpectQuadrants(c.own(bytes), c.alpha, c.tolerance, std::string(c.name) + ", own decoder");
        ExpectQuadrants(platform::DecodeWithFreeImage(bytes), c.alpha, c.tolerance, std::string(c.name) + ", FreeImage");
        ExpectQuadrants(TPixmap::LoadFromMemory(bytes.data(), bytes.size()), c.alpha, c.tolerance,
                        std::string(c.name) + ", the decoder chain");
    }
}

TEST(PixmapDecoders, TgaRunsMayCrossRowsAndRowsMayRunTopDown) {
    // 2 x 2 grey, top row first: a run of two 10s, then a raw packet of 20 and 30.
    const Bytes tga = {0, 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 8, 0x20, 0x81, 10, 0x01, 20, 30};
    const auto pixmap = platform::DecodeTga(tga);
    ASSERT_TRUE(pixmap);
    EXPECT_EQ(pixmap->format, PixelFormat::RGB888);
    EXPECT_EQ(pixmap->ReadPixel(1, 0), 0xFF0A0A0Au);
    EXPECT_EQ(pixmap->ReadPixel(0, 1), 0xFF141414u);
    EXPECT_EQ(pixmap->ReadPixel(1, 1), 0xFF1E1E1Eu);
}

TEST(PixmapDecoders, NothingReadsBytesThatAreNoPicture) {
    const Bytes png = Encoded(FIF_PNG, false);
    const Bytes bmp = Encoded(FIF_BMP, false);
    const std::string text = "This is a set file, not a picture.\r\n";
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
        {"TGA claiming more pixels than it holds", {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 24, 0, 1, 2, 3}, false},
        {"TGA with a run past its data", {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 4, 0, 24, 0, 0xFF}, false},
    };
    for (const Case& c : cases) {
        if (c.imageLibraryRefuses) {
            EXPECT_EQ(TPixmap::LoadFromMemory(c.bytes.data(), c.bytes.size()), nullptr) << c.name;
        }
        for (auto own : {platform::DecodeTga, platform::DecodeJpeg, platform::DecodePng, platform::DecodeBmp}) {
            EXPECT_EQ(own(c.bytes), nullptr) << c.name;
        }
    }

    ScratchFolder folder;
    EXPECT_EQ(TPixmap::Load(folder.Write("notes.png", text)), nullptr);
    EXPECT_EQ(TPixmap::Load(folder.Path("missing.png")), nullptr);
    EXPECT_TRUE(TPixmap::Load(folder.Write("real.png", std::string(png.begin(), png.end()))));
}

}  // namespace
}  // namespace korvelle_test
