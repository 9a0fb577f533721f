#include "platform/picture_decode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/pictures.h"
#include "support/scratch_folder.h"

namespace korvelle_test {
namespace {

using platform::DecodePictureToFit;
using platform::FittedPicture;
using platform::TextureSides;

Rgba Gradient(int x, int y) { return Rgba{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 90, 255}; }

// The caller's rule decides the sides, whatever they are: it is asked with the size the
// picture shows, on the scaled JPEG road and on the image library's alike.
TEST(DecodePictureToFit, TheCallersRuleGivesTheSides) {
    struct Case {
        const char* name;
        FREE_IMAGE_FORMAT format;
    };
    ScratchFolder folder;
    for (const Case& c : {Case{"wide.png", FIF_PNG}, Case{"wide.jpg", FIF_JPEG}, Case{"wide.bmp", FIF_BMP}}) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Path(c.name);
        WriteBytes(path, EncodePicture(c.format, 240, 160, false, Gradient));
        std::vector<TextureSides> asked;
        const FittedPicture fitted = DecodePictureToFit(path, [&](std::int32_t width, std::int32_t height) {
            asked.push_back({width, height});
            return TextureSides{37, 23};
        });
        EXPECT_EQ(fitted.outcome, FittedPicture::Outcome::Fitted);
        ASSERT_TRUE(fitted.pixels);
        EXPECT_EQ((TextureSides{fitted.pixels->width, fitted.pixels->height}), (TextureSides{37, 23}));
        EXPECT_EQ((TextureSides{fitted.width, fitted.height}), (TextureSides{240, 160}));
        ASSERT_FALSE(asked.empty());
        for (const TextureSides& size : asked) EXPECT_EQ(size, (TextureSides{240, 160}));
    }
}

// What is no picture, or claims more than a buffer holds, comes back as such, with the
// size claimed for the latter; the library's complaints come back as messages.
TEST(DecodePictureToFit, RefusalsSayWhy) {
    ScratchFolder folder;
    const auto fit = [](std::int32_t width, std::int32_t height) { return TextureSides{width, height}; };
    const std::string huge = folder.Path("huge.png");
    WriteBytes(huge, PicturesClaimingHugeSizes().front().bytes);  // 30000 x 30000
    const FittedPicture tooLarge = DecodePictureToFit(huge, fit);
    EXPECT_EQ(tooLarge.outcome, FittedPicture::Outcome::TooLarge);
    EXPECT_EQ((TextureSides{tooLarge.width, tooLarge.height}), (TextureSides{30000, 30000}));
    EXPECT_FALSE(tooLarge.pixels);

    const std::string text = folder.Path("text.png");
    WriteBytes(text, Bytes(3000, 'x'));
    const FittedPicture unreadable = DecodePictureToFit(text, fit);
    EXPECT_EQ(unreadable.outcome, FittedPicture::Outcome::Unreadable);
    EXPECT_FALSE(unreadable.pixels);
    EXPECT_TRUE(unreadable.messages.empty());

    const std::string truncated = folder.Path("truncated.png");
    Bytes half = EncodePicture(FIF_PNG, 200, 200, false, Gradient);
    half.resize(half.size() / 2);
    WriteBytes(truncated, half);
    const FittedPicture broken = DecodePictureToFit(truncated, fit);
    EXPECT_EQ(broken.outcome, FittedPicture::Outcome::Unreadable);
    ASSERT_FALSE(broken.messages.empty());
    EXPECT_EQ(broken.messages.front().rfind("FreeImage: ", 0), 0u);
}

// A file replaced between the read of its start and the read of the whole, by a picture of
// the same size in another format, is refused unread: no decoder of the first format is
// handed the second's bytes. Here another thread swaps a JPEG and a BMP of one size under
// one name as fast as it can while the file is decoded over and over; a decode that read
// both finds them differ. (Both files are past the header read's 64 KiB, so the whole is
// read apart from the start.)
TEST(DecodePictureToFit, AFileWhoseFormatChangedBetweenItsReadsIsRefusedUnread) {
    ScratchFolder folder;
    const std::string path = folder.Path("swapped.jpg");
    const std::string jpeg = folder.Path("jpeg"), bmp = folder.Path("bmp");
    Bytes jpegBytes = EncodePicture(FIF_JPEG, 200, 120, false, Gradient);
    jpegBytes.resize(70 * 1024, 0);  // bytes after the end marker are passed over
    WriteBytes(jpeg, jpegBytes);
    WriteBytes(bmp, EncodePicture(FIF_BMP, 200, 120, false, Gradient));
    ASSERT_GT(std::filesystem::file_size(bmp), 64u * 1024u);
    std::filesystem::copy_file(jpeg, path);

    std::atomic<bool> done{false};
    std::thread swapper([&] {
        for (bool toJpeg = true; !done.load(); toJpeg = !toJpeg) {
            const std::string from = folder.Path(toJpeg ? "next-jpeg" : "next-bmp");
            std::filesystem::copy_file(toJpeg ? jpeg : bmp, from, std::filesystem::copy_options::overwrite_existing);
            std::filesystem::rename(from, path);
        }
    });
    const auto fit = [](std::int32_t width, std::int32_t height) { return TextureSides{width, height}; };
    int refused = 0, shown = 0;
    for (int decode = 0; decode < 3000 && refused < 20; ++decode) {
        const FittedPicture fitted = DecodePictureToFit(path, fit);
        if (fitted.outcome == FittedPicture::Outcome::Fitted) {
            ++shown;
            continue;
        }
        ++refused;
        EXPECT_EQ(fitted.outcome, FittedPicture::Outcome::Unreadable);
        EXPECT_TRUE(fitted.messages.empty()) << "a decoder was handed the other format: " << fitted.messages.front();
    }
    done = true;
    swapper.join();
    EXPECT_GT(shown, 0);
    if (refused == 0) GTEST_SKIP() << "no decode read the file across a swap";
}

// A .jpg whose damaged Exif segment libjpeg would still find, behind junk straight after
// the start marker or behind a segment of no length after the frame, never reaches the
// image library's metadata reader: the file is refused or shows without it.
TEST(DecodePictureToFit, DamagedJpegMetadataIsNotParsed) {
    ScratchFolder folder;
    const auto fit = [](std::int32_t width, std::int32_t height) { return TextureSides{width, height}; };
    const Bytes jpeg = EncodePicture(FIF_JPEG, 64, 48, false, Gradient);
    const Bytes noLengthThenExif = DamagedExifBehindASegmentOfNoLength();
    const struct {
        const char* name;
        Bytes bytes;
        FittedPicture::Outcome outcome;
    } cases[] = {
        {"junk.jpg", WithBytesAfterStart(WithExifClaimingEntries(jpeg), Bytes(20, 0x12)), FittedPicture::Outcome::Unreadable},
        {"nolength.jpg", WithBytesBeforeFirstScan(jpeg, noLengthThenExif), FittedPicture::Outcome::Fitted},
    };
    for (const auto& c : cases) {
        const std::string path = folder.Path(c.name);
        WriteBytes(path, c.bytes);
        const FittedPicture decoded = DecodePictureToFit(path, fit);
        EXPECT_EQ(decoded.outcome, c.outcome) << c.name;
        if (c.outcome != FittedPicture::Outcome::Fitted) continue;
        ASSERT_TRUE(decoded.pixels) << c.name;
        EXPECT_EQ((TextureSides{decoded.pixels->width, decoded.pixels->height}), (TextureSides{64, 48})) << c.name;
    }
}

// libjpeg's verdict holds on the show's road: a JPEG it refuses (here a frame its bytes
// cannot fill) fails without the image library decoding it again, so none of the library's
// complaints come back; one it reads only as CMYK still goes to the library and shows;
// photos of every other kind show through libjpeg.
TEST(DecodePictureToFitJpeg, WhatLibjpegRefusesTheLibraryNeverSees) {
    ScratchFolder folder;
    const auto fit = [](std::int32_t width, std::int32_t height) { return TextureSides{width, height}; };
    const std::string refused = folder.Path("claims.jpg");
    WriteBytes(refused, ClaimingSize(FIF_JPEG, 16384, 8192));
    const FittedPicture claims = DecodePictureToFit(refused, fit);
    EXPECT_EQ(claims.outcome, FittedPicture::Outcome::Unreadable);
    EXPECT_TRUE(claims.messages.empty()) << claims.messages.front();

    const std::string corpus = std::string(KORVELLE_SOURCE_ROOT) + "/fuzz/corpus/picture/";
    FIBITMAP* grey = FreeImage_Allocate(24, 16, 8);
    for (int y = 0; y < 16; ++y) std::fill_n(FreeImage_GetScanLine(grey, y), 24, BYTE{100});
    const std::string greyPath = folder.Path("grey.jpg");
    WriteBytes(greyPath, SaveToBytes(grey, FIF_JPEG));
    const struct {
        std::string path;
        TextureSides size;
    } photos[] = {
        {corpus + "baseline.jpg", {16, 12}},
        {corpus + "progressive.jpg", {16, 12}},
        {corpus + "cmyk.jpg", {8, 8}},
        {greyPath, {24, 16}},
    };
    for (const auto& photo : photos) {
        const FittedPicture decoded = DecodePictureToFit(photo.path, fit);
        EXPECT_EQ(decoded.outcome, FittedPicture::Outcome::Fitted) << photo.path;
        ASSERT_TRUE(decoded.pixels) << photo.path;
        EXPECT_EQ((TextureSides{decoded.pixels->width, decoded.pixels->height}), photo.size) << photo.path;
        EXPECT_TRUE(decoded.messages.empty()) << photo.path;
    }
}

}  // namespace
}  // namespace korvelle_test
