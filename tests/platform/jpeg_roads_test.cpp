// JPEGs on both roads a picture is decoded by: the show's (decoded to fit a texture) and
// the engine's (the chain of decoders, the image library's first). Whatever libjpeg can
// decode within its bounds shows on both, damage and all, decoded once.

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "encoded_jpegs.h"
#include "platform/picture_decode.h"
#include "platform/pixmap_decoders.h"
#include "support/case_names.h"
#include "support/pictures.h"
#include "support/scratch_folder.h"

namespace korvelle_test {
namespace {

using platform::DecodePictureToFit;
using platform::FittedPicture;
using platform::JpegDecode;
using platform::TextureSides;
using platform::TPixmap;

FittedPicture ThroughTheShow(const ScratchFolder& folder, const Bytes& bytes, TextureSides sides) {
    const std::string path = folder.Write("picture.jpg", AsString(bytes));
    return DecodePictureToFit(path, [sides](std::int32_t, std::int32_t) { return sides; });
}

std::shared_ptr<TPixmap> ThroughTheChain(const Bytes& bytes) { return TPixmap::LoadFromMemory(bytes.data(), bytes.size()); }

// Channel c of the RGBA or RGB pixel.
int Channel(const TPixmap& pixmap, int x, int y, int c) { return pixmap.PixelPtr(x, y)[c]; }

// The gradient with a sensor's faint noise over it, one level up or down: a clear sky
// as a camera takes it, which arithmetic coding packs tighter than anything real.
RowFn FaintlyNoisyRows(int width, int height) {
    return [width, height](int y, std::uint8_t* row) {
        GradientRows(width, height)(y, row);
        std::uint32_t state = static_cast<std::uint32_t>(y) * 2654435761u + 7;
        for (int i = 0; i < width * 3; ++i) {
            state = state * 1103515245u + 12345u;
            row[i] = static_cast<std::uint8_t>(std::clamp(row[i] + static_cast<int>(state >> 30) % 3 - 1, 0, 255));
        }
    };
}

// NoisyRows's red, as grey.
RowFn GreyNoisyRows(int width, int height) {
    return [width, height](int y, std::uint8_t* row) {
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * 3);
        NoisyRows(width, height)(y, rgb.data());
        for (int x = 0; x < width; ++x) row[x] = rgb[static_cast<std::size_t>(x) * 3];
    };
}

// Grey running up from left to right.
RowFn GreyGradientRows(int width, int) {
    return [width](int, std::uint8_t* row) {
        for (int x = 0; x < width; ++x) row[x] = static_cast<std::uint8_t>(x * 255 / width);
    };
}

// Well-formed pictures up to the pixel limit, of the forms the bounds have to let by:
// arithmetic-coded ones, whose bytes tell little of their size, progressive ones whose
// coefficients take most of a gigabyte, and an encoder's most scans. Each shows on the
// show's road; the engine's road decodes them on the same bounds, and takes the smaller
// ones whole as well. One case a test, each its own picture of a few seconds.
struct WellFormed {
    const char* name;
    int width, height;
    JpegForm form;
    RowFn (*rows)(int width, int height);
    bool alsoWholeOnTheEnginesRoad;
};

const WellFormed kWellFormed[] = {
    {"arithmetic, 6000 x 4000, colours at full resolution", 6000, 4000, JpegForm().Arithmetic().FullColour(),
     GradientRows, true},
    {"arithmetic, 8000 x 6000", 8000, 6000, JpegForm().Arithmetic(), GradientRows, false},
    // Grey: an encoder's script costs the most for each block of brightness, and the CMYK
    // picture of JpegBounds holds the most coefficients; a colour picture costs less of
    // both, and three times the time to make.
    {"arithmetic, progressive, grey, the pixel limit's 11585 x 11585", 11585, 11585,
     JpegForm().Arithmetic().Progressive().Grey(), GreyGradientRows, false},
    {"a faintly noisy sky, arithmetic, progressive, 8000 x 6000", 8000, 6000, JpegForm().Arithmetic().Progressive(),
     FaintlyNoisyRows, false},
    {"a faintly noisy sky, arithmetic, 99 scans, 8000 x 6000", 8000, 6000,
     JpegForm().Arithmetic().Scans(NinetyNineScans()), FaintlyNoisyRows, false},
    {"progressive, 8200 x 8200, colours at full resolution", 8200, 8200, JpegForm().Progressive().FullColour(),
     GradientRows, false},
    {"progressive, the pixel limit's 16384 x 8192", 16384, 8192, JpegForm().Progressive(), GradientRows, false},
    {"99 scans, 8000 x 6000", 8000, 6000, JpegForm().Scans(NinetyNineScans()), GradientRows, false},
};

class JpegRoadsWellFormed : public ::testing::TestWithParam<WellFormed> {};

TEST_P(JpegRoadsWellFormed, ShowsOnBothRoads) {
    const WellFormed& c = GetParam();
    const Bytes bytes = EncodeJpeg(c.width, c.height, c.form, c.rows(c.width, c.height));
    ScratchFolder folder;
    const FittedPicture shown = ThroughTheShow(folder, bytes, {64, 64});
    EXPECT_EQ(shown.outcome, FittedPicture::Outcome::Fitted);
    ASSERT_TRUE(shown.pixels);
    // Red (or grey) runs up from left to right, the gradient the rows were given.
    EXPECT_LT(Channel(*shown.pixels, 2, 32, 0), 20);
    EXPECT_GT(Channel(*shown.pixels, 61, 32, 0), 235);
    if (c.alsoWholeOnTheEnginesRoad) {
        const auto whole = ThroughTheChain(bytes);
        ASSERT_TRUE(whole);
        EXPECT_EQ(whole->width, c.width);
    }
}

INSTANTIATE_TEST_SUITE_P(JpegRoads, JpegRoadsWellFormed, ::testing::ValuesIn(kWellFormed), ByCaseName());

// A photo with noise enough that its data runs evenly over its rows.
Bytes Photo(const JpegForm& form, int side = 256) { return EncodeJpeg(side, side, form, NoisyRows(side, side)); }

Bytes CutAt(Bytes bytes, int percent) {
    bytes.resize(bytes.size() * static_cast<std::size_t>(percent) / 100);
    return bytes;
}

// The JPEG with a run of its bytes zeroed from `percent` of the way in, as a bad sector
// leaves it.
Bytes WithZeroedRun(Bytes bytes, int percent, std::size_t length) {
    std::fill_n(bytes.begin() + static_cast<long>(bytes.size() * static_cast<std::size_t>(percent) / 100), length,
                std::uint8_t{0});
    return bytes;
}

// Photos libjpeg decodes going past damage: stray bytes before the scan, which some
// cameras write, files cut short, and a run of data lost from a photo with a restart
// marker at every MCU, which leaves tens of thousands of restarts out of step. Both roads
// show them as libjpeg leaves them (a baseline photo's lost rows grey), and the show logs
// libjpeg's warning once, as the image library gave it: the library does not decode the
// file a second time.
TEST(JpegRoads, DamagedPhotosShowAsLibjpegLeavesThem) {
    const struct {
        const char* name;
        Bytes bytes;
        std::string warning;  // its start, where the damage has no one place
        bool greyAtTheBottom;
    } cases[] = {
        {"three stray bytes before the scan", WithBytesBeforeFirstScan(Photo(JpegForm()), {0, 0, 0}),
         "Corrupt JPEG data: 3 extraneous bytes before marker 0xda", false},
        {"baseline, cut at 90 %", CutAt(Photo(JpegForm()), 90), "Premature end of JPEG file", true},
        {"progressive, cut at 90 %", CutAt(Photo(JpegForm().Progressive()), 90), "Premature end of JPEG file", false},
        {"restart markers every MCU, cut at 90 %", CutAt(Photo(JpegForm().RestartEvery(1)), 90),
         "Premature end of JPEG file", true},
        // More than ten thousand restarts to come when the data ends, each of them warned of.
        {"restart markers every block, cut at a third",
         CutAt(EncodeJpeg(1024, 1024, JpegForm().Grey().RestartEvery(1),
                          [](int y, std::uint8_t* row) {
                              for (int x = 0; x < 1024; ++x) row[x] = static_cast<std::uint8_t>((x * 7 + y * 13) % 251);
                          }),
               33),
         "Premature end of JPEG file", true},
        // 53,350 and 31,530 warnings.
        {"progressive, restart markers every MCU, 512 bytes zeroed",
         WithZeroedRun(Photo(JpegForm().Progressive().RestartEvery(1), 2048), 30, 512), "Corrupt JPEG data: ", false},
        {"progressive, restart markers every MCU, 4 KiB zeroed",
         WithZeroedRun(Photo(JpegForm().Progressive().RestartEvery(1), 2048), 50, 4096), "Corrupt JPEG data: ", false},
    };
    ScratchFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FittedPicture shown = ThroughTheShow(folder, c.bytes, {256, 256});
        EXPECT_EQ(shown.outcome, FittedPicture::Outcome::Fitted);
        ASSERT_EQ(shown.messages.size(), 1u);
        EXPECT_TRUE(shown.messages[0].starts_with("FreeImage: " + c.warning)) << shown.messages[0];
        const auto loaded = ThroughTheChain(c.bytes);
        ASSERT_TRUE(shown.pixels);
        ASSERT_TRUE(loaded);
        if (!c.greyAtTheBottom) continue;
        const int x = shown.pixels->width - 1, y = shown.pixels->height - 1;
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_NEAR(Channel(*shown.pixels, x, y, channel), 128, 2);
            EXPECT_NEAR(Channel(*loaded, loaded->width - 1, loaded->height - 1, channel), 128, 2);
        }
    }
}

// The JPEG's segments and scan headers, without any scan's data.
Bytes WithoutScanData(const Bytes& jpeg) {
    const auto startsMarker = [&](std::size_t at) {
        const std::uint8_t code = jpeg[at + 1];
        return jpeg[at] == 0xFF && code != 0 && (code < 0xD0 || code > 0xD7);  // no stuffed byte, no restart
    };
    Bytes kept(jpeg.begin(), jpeg.begin() + 2);
    std::size_t at = 2;
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF && jpeg[at + 1] != 0xD9) {
        const bool scan = jpeg[at + 1] == 0xDA;
        const std::size_t end = at + 2 + (static_cast<std::size_t>(jpeg[at + 2]) << 8 | jpeg[at + 3]);
        kept.insert(kept.end(), jpeg.begin() + static_cast<long>(at), jpeg.begin() + static_cast<long>(end));
        at = end;
        while (scan && at + 1 < jpeg.size() && !startsMarker(at)) ++at;
    }
    kept.insert(kept.end(), {0xFF, 0xD9});
    return kept;
}

// An arithmetic-coded progressive picture whose restart interval is one block, without
// its restart markers or any data: every block of every scan is a resync, and a warning.
// Past thousands of them more than the file has bytes, before its data ends, the decode
// stops, and no road shows it, in whatever colours (nor hands it to the image library,
// which would go through them all again).
TEST(JpegRoads, AJpegWarnedOfAtEveryBlockIsRefusedOnBothRoads) {
    std::vector<jpeg_scan_info> scans(64, jpeg_scan_info{1, {0}, 0, 0, 0, 0});
    for (int k = 1; k < 64; ++k) scans[static_cast<std::size_t>(k)].Ss = scans[static_cast<std::size_t>(k)].Se = k;
    const auto flat = [](int bytes) {
        return [bytes](int, std::uint8_t* row) { std::fill_n(row, bytes, std::uint8_t{128}); };
    };
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"grey, progressive",
         WithoutScanData(EncodeJpeg(1024, 1024, JpegForm().Arithmetic().Grey().Scans(scans).RestartEvery(1), flat(1024)))},
        // The image library, whose libjpeg has no such bound, once took inks in one scan.
        {"CMYK, one scan", WithoutScanData(EncodeJpeg(2048, 2048, JpegForm().Arithmetic().Cmyk().RestartEvery(1),
                                                      flat(4 * 2048)))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LT(c.bytes.size(), 2048u);
        class NoRows : public platform::JpegRowSink {
            bool Begin(int, int) override { return true; }
            void Row(const std::uint8_t*) override {}
        } rows;
        EXPECT_EQ(platform::DecodeJpegCovering(c.bytes, 64, 64, rows), JpegDecode::Refused);
        ScratchFolder folder;
        const FittedPicture shown = ThroughTheShow(folder, c.bytes, {64, 64});
        EXPECT_EQ(shown.outcome, FittedPicture::Outcome::Unreadable);
        EXPECT_TRUE(shown.messages.empty());
        EXPECT_FALSE(ThroughTheChain(c.bytes));
    }
}

// The image library's own decode of a JPEG, brought to 24 bits.
struct LibraryPicture {
    explicit LibraryPicture(const Bytes& bytes) {
        FIMEMORY* memory = FreeImage_OpenMemory(const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
        FIBITMAP* loaded = FreeImage_LoadFromMemory(FIF_JPEG, memory, 0);
        dib = loaded ? FreeImage_ConvertTo24Bits(loaded) : nullptr;
        if (loaded) FreeImage_Unload(loaded);
        FreeImage_CloseMemory(memory);
    }
    ~LibraryPicture() {
        if (dib) FreeImage_Unload(dib);
    }
    LibraryPicture(const LibraryPicture&) = delete;
    LibraryPicture& operator=(const LibraryPicture&) = delete;
    FIBITMAP* dib;
};

// The channels of `ours` (RGB or RGBA, rows top-down) that differ from the library's.
int DifferingChannels(const TPixmap& ours, const LibraryPicture& theirs) {
    const int height = static_cast<int>(FreeImage_GetHeight(theirs.dib));
    int differing = 0;
    for (int y = 0; y < height; ++y) {
        const BYTE* pixel = FreeImage_GetScanLine(theirs.dib, height - 1 - y);
        for (int x = 0; x < ours.width; ++x, pixel += 3) {
            differing += Channel(ours, x, y, 0) != pixel[FI_RGBA_RED];
            differing += Channel(ours, x, y, 1) != pixel[FI_RGBA_GREEN];
            differing += Channel(ours, x, y, 2) != pixel[FI_RGBA_BLUE];
        }
    }
    return differing;
}

// The engine's road decodes a JPEG through libjpeg as the image library would, to the
// pixel: subsampled colours, full ones, progressive, grey, and inks, whose black scales
// the others (the library's way of showing them); the show's road, at the picture's own
// size, gives the same pixels.
TEST(JpegRoads, BothRoadsGiveTheImageLibrarysPixels) {
    constexpr int kWidth = 96, kHeight = 80;
    const auto greyRows = [](int y, std::uint8_t* row) {
        for (int x = 0; x < kWidth; ++x) row[x] = static_cast<std::uint8_t>(x * 2 + y);
    };
    const auto varyingBlack = [](int x, int y) { return static_cast<std::uint8_t>(150 + (x * 3 + y * 5) % 106); };
    const struct {
        const char* name;
        JpegForm form;
        RowFn rows;
    } cases[] = {
        {"colours halved both ways", JpegForm(), NoisyRows(kWidth, kHeight)},
        {"colours at full resolution, progressive", JpegForm().Progressive().FullColour(), NoisyRows(kWidth, kHeight)},
        {"grey", JpegForm().Grey(), greyRows},
        {"CMYK", JpegForm().Cmyk(), InkRows(kWidth, kHeight, varyingBlack)},
        {"YCCK, its brightness halved both ways, progressive", JpegForm().Ycck().Progressive(),
         InkRows(kWidth, kHeight, varyingBlack)},
    };
    ScratchFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = EncodeJpeg(kWidth, kHeight, c.form, c.rows);
        const LibraryPicture library(bytes);
        ASSERT_TRUE(library.dib);
        const auto ours = platform::DecodeWithFreeImage(bytes);
        ASSERT_TRUE(ours);
        EXPECT_EQ(DifferingChannels(*ours, library), 0);
        const FittedPicture shown = ThroughTheShow(folder, bytes, {kWidth, kHeight});
        ASSERT_TRUE(shown.pixels);
        EXPECT_EQ(DifferingChannels(*shown.pixels, library), 0);
    }
}

// Legal progressions of a photo's worth of detail, each bit of each coefficient coded
// once, from an encoder's script to the deepest: the brightness refined from bit 3 and
// the colours from bit 2 as an optimising encoder's scan search chooses, and every
// coefficient refined bit by bit from bit 10. Four megapixels, a wallpaper's size, past
// the flat budget of a small picture. Both roads show each with the image library's
// pixels, the show's at the picture's own size. One case a test.
struct LegalProgression {
    const char* name;
    JpegForm form;
};

const LegalProgression kLegalProgressions[] = {
    {"an encoder's progressive script", JpegForm().Progressive()},
    {"the brightness from bit 3, the colours from bit 2",
     JpegForm().Scans(ScanScript("0,1,2: 0 0 0 0; 0: 1 8 0 3; 0: 9 63 0 3; 0: 1 63 3 2; 0: 1 63 2 1; 0: 1 63 1 0;"
                                 "1: 1 63 0 2; 2: 1 63 0 2; 1: 1 63 2 1; 2: 1 63 2 1; 1: 1 63 1 0; 2: 1 63 1 0;"))},
    {"grey from bit 3",
     JpegForm().Grey().Scans(ScanScript("0: 0 0 0 3; 0: 1 8 0 3; 0: 9 63 0 3; 0: 0 0 3 2; 0: 1 63 3 2;"
                                        "0: 0 0 2 1; 0: 1 63 2 1; 0: 0 0 1 0; 0: 1 63 1 0;"))},
    {"grey bit by bit from bit 10", JpegForm().Grey().Scans(BitByBitFromTen(1))},
    {"grey bit by bit from bit 10, arithmetic", JpegForm().Grey().Arithmetic().Scans(BitByBitFromTen(1))},
    {"colours at full resolution bit by bit from bit 10", JpegForm().FullColour().Scans(BitByBitFromTen(3))},
};

class JpegRoadsLegalProgressions : public ::testing::TestWithParam<LegalProgression> {};

TEST_P(JpegRoadsLegalProgressions, ShowWithTheImageLibrarysPixelsOnBothRoads) {
    constexpr int kWidth = 2560, kHeight = 1600;
    const JpegForm& form = GetParam().form;
    const Bytes bytes = EncodeJpeg(kWidth, kHeight, form,
                                   form.grey ? RowFn(GreyNoisyRows(kWidth, kHeight)) : NoisyRows(kWidth, kHeight));
    const LibraryPicture library(bytes);
    ASSERT_TRUE(library.dib);
    const auto ours = ThroughTheChain(bytes);
    ASSERT_TRUE(ours);
    EXPECT_EQ(DifferingChannels(*ours, library), 0);
    ScratchFolder folder;
    const FittedPicture shown = ThroughTheShow(folder, bytes, {kWidth, kHeight});
    ASSERT_TRUE(shown.pixels);
    EXPECT_EQ(DifferingChannels(*shown.pixels, library), 0);
}

INSTANTIATE_TEST_SUITE_P(JpegRoads, JpegRoadsLegalProgressions, ::testing::ValuesIn(kLegalProgressions), ByCaseName());

}  // namespace
}  // namespace korvelle_test
