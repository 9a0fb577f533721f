/*
 * Tests the bilinear resampler from the filter taps upward: each side's taps, a row-by-row
 * PictureResampler against FreeImage's own bilinear rescale, exact copies and solid colours, and
 * sizes or channel counts that give no buffer. Source rows are handed over one at a time with
 * AddRow, and Result stays empty until the last row of the source height has arrived. Most cases
 * share the kSizes table.
 */
#include "platform/picture_resample.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "support/pictures.h"

namespace korvelle_test {
namespace {

using platform::BilinearTaps;
using platform::ChannelOrder;
using platform::PictureResampler;

struct Sizes {
    int width, height, targetWidth, targetHeight;
};
// Label for traces and failure messages; {7, 5, 16, 8} gives "7 x 5 to 16 x 8".
std::string Name(const Sizes& s) {
    return std::to_string(s.width) + " x " + std::to_string(s.height) + " to " + std::to_string(s.targetWidth) +
           " x " + std::to_string(s.targetHeight);
}

// Shrinking and enlarging, by whole and odd factors, long thin pictures and single pixels.
const std::vector<Sizes> kSizes{{1000, 750, 512, 512}, {300, 200, 512, 256}, {65, 65, 64, 64},
                                {3000, 3, 1024, 1},       {7, 5, 16, 8},        {1024, 700, 1024, 1024},
                                {2, 2, 1, 1},             {1, 1, 4, 4},         {33, 1, 8, 1}};

// Each of the `to` new pixels reads `count` neighbouring source pixels starting at first[i], with
// its weights stored at weights[i * count] onward.
TEST(BilinearTaps, EveryNewPixelWeighsOldPixelsWithinTheSideToATotalOfOne) {
    for (const Sizes& s : kSizes) {
        // Width and height go through the same checks, each with its own source and target length.
        for (const auto& [from, to] : {std::pair{s.width, s.targetWidth}, std::pair{s.height, s.targetHeight}}) {
            const platform::FilterTaps taps = BilinearTaps(from, to);
            ASSERT_GE(taps.count, 1);
            for (int i = 0; i < to; ++i) {
                EXPECT_GE(taps.first[i], 0);
                // The window of `count` pixels from first[i] must end at or before the source
                // side, so no tap reads past the picture.
                EXPECT_LE(taps.first[i] + taps.count, from);
                const float* w = &taps.weights[static_cast<std::size_t>(i) * taps.count];
                // The sum starts from 0.0, so it runs in double and the 1e-5 tolerance is not
                // spent on float rounding.
                EXPECT_NEAR(std::accumulate(w, w + taps.count, 0.0), 1.0, 1e-5) << from << " to " << to << " at " << i;
                for (int k = 0; k < taps.count; ++k) EXPECT_GE(w[k], 0.0f);
            }
        }
    }
}

// The look of the image library's bilinear rescale, within a level, whatever the sizes
// and the order the source keeps its channels in.
TEST(PictureResampler, MatchesTheImageLibrarysBilinearRescale) {
    for (const Sizes& s : kSizes) {
        for (const int bytes : {3, 4}) {
            SCOPED_TRACE(Name(s) + (bytes == 4 ? ", with alpha" : ""));
            FIBITMAP* source = FreeImage_Allocate(s.width, s.height, bytes * 8);
            // The seed comes from the size, so every run of a case sees the same random bytes;
            // 1000 x 750 seeds 31750.
            std::mt19937 random(static_cast<unsigned>(s.width * 31 + s.height));
            for (int y = 0; y < s.height; ++y) {
                BYTE* line = FreeImage_GetScanLine(source, y);
                for (int i = 0; i < s.width * bytes; ++i) line[i] = static_cast<BYTE>(random());
            }
            FIBITMAP* expected = FreeImage_Rescale(source, s.targetWidth, s.targetHeight, FILTER_BILINEAR);
            ASSERT_TRUE(expected);
            // The library's rows run bottom-up, blue first.
            PictureResampler resampler(s.width, s.height, ChannelOrder{bytes, true}, s.targetWidth, s.targetHeight);
            // FreeImage's scanline 0 is the bottom row, so counting down hands the resampler the
            // picture's top row first.
            for (int y = s.height - 1; y >= 0; --y) {
                // No buffer may appear while any source row is still missing.
                EXPECT_FALSE(resampler.Result()) << "before the last row";
                resampler.AddRow(FreeImage_GetScanLine(source, y));
            }
            const auto result = resampler.Result();
            ASSERT_TRUE(result);
            EXPECT_EQ(result->format, platform::PixelFormat::RGBA8888);
            int worst = 0;
            for (int y = 0; y < s.targetHeight; ++y) {
                // The resampler's rows run top-down, so its row y matches the library's scanline
                // targetHeight - 1 - y.
                const BYTE* want = FreeImage_GetScanLine(expected, s.targetHeight - 1 - y);
                const std::uint8_t* got = result->PixelPtr(0, y);
                for (int x = 0; x < s.targetWidth; ++x, want += bytes, got += 4) {
                    // The result is red first with four bytes; the library's bytes are indexed by
                    // its channel macros, and a three-byte source must come out with alpha 255.
                    worst = std::max({worst, std::abs(got[0] - want[FI_RGBA_RED]), std::abs(got[1] - want[FI_RGBA_GREEN]),
                                      std::abs(got[2] - want[FI_RGBA_BLUE]),
                                      std::abs(got[3] - (bytes == 4 ? want[FI_RGBA_ALPHA] : 255))});
                }
            }
            // One level of difference is allowed for rounding between the two filters.
            EXPECT_LE(worst, 1);
            FreeImage_Unload(expected);
            FreeImage_Unload(source);
        }
    }
}

TEST(PictureResampler, KeepsSolidColoursAndPicturesOfTheSameSizeExactly) {
    // Red first, four bytes: the buffer holds the very bytes, extremes included.
    const std::vector<std::uint8_t> row{0, 255, 7, 128, 255, 0, 254, 1, 9, 99, 200, 255};
    // Same size in and out, red-first order: each output row must equal the 12 input bytes, 3
    // pixels of 4 bytes.
    PictureResampler same(3, 2, ChannelOrder{4, false}, 3, 2);
    same.AddRow(row.data());
    same.AddRow(row.data());
    same.AddRow(row.data());  // past the picture's height: ignored
    const auto copy = same.Result();
    ASSERT_TRUE(copy);
    for (int y = 0; y < 2; ++y) EXPECT_EQ(std::vector<std::uint8_t>(copy->PixelPtr(0, y), copy->PixelPtr(0, y) + 12), row);

    // Solid white must stay exactly white when shrunk to 2 x 2 and when enlarged to 64 x 32;
    // ReadPixel gives it as 0xFFFFFFFF.
    const std::vector<std::uint8_t> solid(5 * 3, 255);
    for (const Sizes& s : {Sizes{5, 9, 2, 2}, Sizes{5, 9, 64, 32}}) {
        PictureResampler resampler(s.width, s.height, ChannelOrder{3, false}, s.targetWidth, s.targetHeight);
        for (int y = 0; y < s.height; ++y) resampler.AddRow(solid.data());
        const auto result = resampler.Result();
        ASSERT_TRUE(result);
        for (int y = 0; y < s.targetHeight; ++y)
            for (int x = 0; x < s.targetWidth; ++x) EXPECT_EQ(result->ReadPixel(x, y), 0xFFFFFFFFu) << Name(s);
    }
}

TEST(PictureResampler, NoBufferForSidesThatCannotBe) {
    const std::vector<std::uint8_t> row(64, 1);
    // Zero width, negative height, zero target width and a target height of 1 << 20 (1048576) must
    // each leave the resampler unready.
    for (const Sizes& s : {Sizes{0, 4, 4, 4}, Sizes{4, -1, 4, 4}, Sizes{4, 4, 0, 4}, Sizes{4, 4, 4, 1 << 20}}) {
        PictureResampler resampler(s.width, s.height, ChannelOrder{3, false}, s.targetWidth, s.targetHeight);
        EXPECT_FALSE(resampler.Ready()) << Name(s);
        // Feeding a row to an unready resampler must still give no result.
        resampler.AddRow(row.data());
        EXPECT_FALSE(resampler.Result()) << Name(s);
    }
    // The other tests use 3 and 4 bytes a pixel; a 2-byte source is refused in the same way.
    PictureResampler twoBytes(4, 1, ChannelOrder{2, false}, 4, 1);
    EXPECT_FALSE(twoBytes.Ready());
    twoBytes.AddRow(row.data());
    EXPECT_FALSE(twoBytes.Result());
}

}  // namespace
}  // namespace korvelle_test
