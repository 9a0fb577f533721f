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

// Well-formed pictures the bounds once refused: arithmetic-coded ones of more than a
// million blocks, progressive ones whose coefficients take more than 384 MiB, and an
// encoder's most scans over a 48 megapixel picture. Each shows on the show's road, and
// keeps to the bounds that the engine's road decodes on (the arithmetic one is decoded
// there whole; the others would take a buffer of up to 400 MB).
TEST(JpegRoads, WellFormedPicturesUpToThePixelLimitShowOnBothRoads) {
    const struct {
        const char* name;
        int width, height;
        JpegForm form;
        bool decodeWholeOnTheEnginesRoad;
    } cases[] = {
        {"arithmetic, 6000 x 4000, colours at full resolution", 6000, 4000, JpegForm().Arithmetic().FullColour(),
         true},
        {"arithmetic, 8000 x 6000", 8000, 6000, JpegForm().Arithmetic(), false},
        {"progressive, 8200 x 8200, colours at full resolution", 8200, 8200, JpegForm().Progressive().FullColour(),
         false},
        {"progressive, the pixel limit's 16384 x 8192", 16384, 8192, JpegForm().Progressive(), false},
        {"99 scans, 8000 x 6000", 8000, 6000, JpegForm().Scans(NinetyNineScans()), false},
    };
    ScratchFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = EncodeJpeg(c.width, c.height, c.form, GradientRows(c.width, c.height));
        const FittedPicture shown = ThroughTheShow(folder, bytes, {64, 64});
        EXPECT_EQ(shown.outcome, FittedPicture::Outcome::Fitted);
        ASSERT_TRUE(shown.pixels);
        // Red runs up from left to right, the gradient the rows were given.
        EXPECT_LT(Channel(*shown.pixels, 2, 32, 0), 20);
        EXPECT_GT(Channel(*shown.pixels, 61, 32, 0), 235);
        EXPECT_TRUE(platform::JpegKeepsToBounds(bytes));
        if (c.decodeWholeOnTheEnginesRoad) {
            const auto whole = ThroughTheChain(bytes);
            ASSERT_TRUE(whole);
            EXPECT_EQ(whole->width, c.width);
        }
    }
}

// A photo with noise enough that its data runs evenly over its rows.
Bytes Photo(const JpegForm& form) { return EncodeJpeg(256, 256, form, NoisyRows(256, 256)); }

Bytes CutAt(Bytes bytes, int percent) {
    bytes.resize(bytes.size() * static_cast<std::size_t>(percent) / 100);
    return bytes;
}

// Photos libjpeg decodes going past damage: stray bytes before the scan, which some
// cameras write, and files cut short. Both roads show them as libjpeg leaves them (a
// baseline photo's lost rows grey), and the show logs libjpeg's warning once, as the
// image library gave it: the library does not decode the file a second time.
TEST(JpegRoads, DamagedPhotosShowAsLibjpegLeavesThem) {
    const struct {
        const char* name;
        Bytes bytes;
        std::string warning;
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
    };
    ScratchFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FittedPicture shown = ThroughTheShow(folder, c.bytes, {256, 256});
        EXPECT_EQ(shown.outcome, FittedPicture::Outcome::Fitted);
        EXPECT_EQ(shown.messages, std::vector<std::string>{"FreeImage: " + c.warning});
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
// Past thousands of them before the data ends the decode stops, and no road shows it
// (nor hands it to the image library, which would go through them all again).
TEST(JpegRoads, AJpegWarnedOfAtEveryBlockIsRefusedOnBothRoads) {
    std::vector<jpeg_scan_info> scans(64, jpeg_scan_info{1, {0}, 0, 0, 0, 0});
    for (int k = 1; k < 64; ++k) scans[static_cast<std::size_t>(k)].Ss = scans[static_cast<std::size_t>(k)].Se = k;
    const Bytes bytes = WithoutScanData(EncodeJpeg(
        1024, 1024, JpegForm().Arithmetic().Grey().Scans(scans).RestartEvery(1),
        [](int, std::uint8_t* row) { std::fill_n(row, 1024, std::uint8_t{128}); }));
    ASSERT_LT(bytes.size(), 2048u);
    class NoRows : public platform::JpegRowSink {
        bool Begin(int, int) override { return true; }
        void Row(const std::uint8_t*) override {}
    } rows;
    EXPECT_EQ(platform::DecodeJpegCovering(bytes, 64, 64, rows), JpegDecode::Refused);
    ScratchFolder folder;
    const FittedPicture shown = ThroughTheShow(folder, bytes, {64, 64});
    EXPECT_EQ(shown.outcome, FittedPicture::Outcome::Unreadable);
    EXPECT_TRUE(shown.messages.empty());
    EXPECT_FALSE(ThroughTheChain(bytes));
}

// The engine's road decodes a JPEG through libjpeg as the image library would, to the
// pixel: subsampled colours, full ones, progressive and grey.
TEST(JpegRoads, TheEnginesRoadGivesTheImageLibrarysPixels) {
    const struct {
        const char* name;
        JpegForm form;
    } cases[] = {
        {"colours halved both ways", JpegForm()},
        {"colours at full resolution, progressive", JpegForm().Progressive().FullColour()},
        {"grey", JpegForm().Grey()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = c.form.grey ? EncodeJpeg(96, 80, c.form,
                                                     [](int y, std::uint8_t* row) {
                                                         for (int x = 0; x < 96; ++x)
                                                             row[x] = static_cast<std::uint8_t>(x * 2 + y);
                                                     })
                                        : EncodeJpeg(96, 80, c.form, NoisyRows(96, 80));
        const auto ours = platform::DecodeWithFreeImage(bytes);
        FIMEMORY* memory = FreeImage_OpenMemory(const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
        FIBITMAP* loaded = FreeImage_LoadFromMemory(FIF_JPEG, memory, 0);
        FIBITMAP* library = FreeImage_ConvertTo24Bits(loaded);
        FreeImage_Unload(loaded);
        FreeImage_CloseMemory(memory);
        ASSERT_TRUE(ours);
        ASSERT_TRUE(library);
        int differing = 0;
        for (int y = 0; y < 80; ++y) {
            const BYTE* theirs = FreeImage_GetScanLine(library, 79 - y);
            for (int x = 0; x < 96; ++x, theirs += 3) {
                differing += Channel(*ours, x, y, 0) != theirs[FI_RGBA_RED];
                differing += Channel(*ours, x, y, 1) != theirs[FI_RGBA_GREEN];
                differing += Channel(*ours, x, y, 2) != theirs[FI_RGBA_BLUE];
            }
        }
        EXPECT_EQ(differing, 0);
        FreeImage_Unload(library);
    }
}

}  // namespace
}  // namespace korvelle_test
