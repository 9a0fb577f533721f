#include "show/pictures/picture_load.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "support/memory_cap.h"
#include "support/pictures.h"
#include "support/scratch_folder.h"

namespace korvelle_test {
namespace {

using korvelle::DecodedPicture;
using korvelle::DecodeLine;
using korvelle::DecodeScaledPicture;

constexpr float kLimit = 256.0f;

Bytes BusyPng(int side) {
    return EncodePicture(FIF_PNG, side, side, false, [](int x, int y) {
        return Rgba{static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 13), static_cast<std::uint8_t>(x ^ y), 255};
    });
}

// The first half of a PNG: the image library complains about it, then the show's own
// line says the load failed.
Bytes TruncatedPng() {
    Bytes bytes = BusyPng(200);
    bytes.resize(bytes.size() / 2);
    return bytes;
}

TEST(DecodeScaledPictureTest, GivesThePictureAndItsSizeAsAValue) {
    ScratchFolder folder;
    const std::string path = folder.Path("wide.png");
    WriteBytes(path, EncodePicture(FIF_PNG, 300, 200, false, [](int, int) { return Rgba{1, 2, 3, 255}; }));
    const DecodedPicture decoded = DecodeScaledPicture(path, kLimit);
    ASSERT_TRUE(decoded.pixels);
    EXPECT_EQ(decoded.pixels->width, 256);
    EXPECT_EQ(decoded.pixels->height, 128);
    EXPECT_EQ(decoded.rawWidth, 300);
    EXPECT_EQ(decoded.rawHeight, 200);
    EXPECT_TRUE(decoded.lines.empty());
}

TEST(DecodeScaledPictureTest, TheLibrarysMessagesComeBeforeTheFailedLoadLine) {
    ScratchFolder folder;
    const std::string path = folder.Path("truncated.png");
    WriteBytes(path, TruncatedPng());
    const DecodedPicture decoded = DecodeScaledPicture(path, kLimit);
    EXPECT_FALSE(decoded.pixels);
    ASSERT_GE(decoded.lines.size(), 2u);
    for (std::size_t i = 0; i + 1 < decoded.lines.size(); ++i) {
        EXPECT_EQ(decoded.lines[i].kind, DecodeLine::Kind::Console);
        EXPECT_EQ(decoded.lines[i].text.rfind("FreeImage: ", 0), 0u) << decoded.lines[i].text;
    }
    EXPECT_EQ(decoded.lines.back(), (DecodeLine{DecodeLine::Kind::Log, "Failed to load FreeImage with file " + path}));
}

// Two threads decode at once: the library's messages of one never land among the lines
// of the other.
TEST(DecodeScaledPictureTest, ThreadsKeepTheirOwnLines) {
    ScratchFolder folder;
    const std::string broken = folder.Path("broken.png");
    const std::string sound = folder.Path("sound.png");
    WriteBytes(broken, TruncatedPng());
    WriteBytes(sound, BusyPng(64));
    constexpr int kRounds = 200;
    std::vector<std::size_t> brokenLines;
    std::vector<std::size_t> soundLines;
    std::thread failing([&] {
        for (int i = 0; i < kRounds; ++i) brokenLines.push_back(DecodeScaledPicture(broken, kLimit).lines.size());
    });
    std::thread succeeding([&] {
        for (int i = 0; i < kRounds; ++i) soundLines.push_back(DecodeScaledPicture(sound, kLimit).lines.size());
    });
    failing.join();
    succeeding.join();
    EXPECT_TRUE(std::all_of(soundLines.begin(), soundLines.end(), [](std::size_t n) { return n == 0; }));
    EXPECT_TRUE(std::all_of(brokenLines.begin(), brokenLines.end(), [&](std::size_t n) { return n == brokenLines[0]; }));
}

// Whether the decode gave no picture and exactly these log lines; says what it got
// otherwise, for a child process whose answer is all the test sees.
bool RefusedWith(const std::string& path, const std::vector<std::string>& want) {
    const DecodedPicture decoded = DecodeScaledPicture(path, kLimit);
    std::vector<std::string> got;
    for (const DecodeLine& line : decoded.lines) got.push_back(line.text);
    if (!decoded.pixels && got == want) return true;
    std::cerr << path << (decoded.pixels ? " gave a picture" : " gave no picture") << ", lines:\n";
    for (const std::string& line : got) std::cerr << "  " << line << "\n";
    return false;
}

Rgba Grey(int, int) { return Rgba{90, 90, 90, 255}; }

// Content the image library reads but the show does not, under the show's picture names:
// each goes no further than its first bytes.
TEST(DecodeScaledPictureTest, OnlyJpegPngGifAndBmpContentIsDecoded) {
    ScratchFolder folder;
    const std::vector<std::pair<std::string, Bytes>> cases{
        {"texture.jpg", EncodeDds(8, 8, Grey)},
        {"scan.png", EncodePicture(FIF_TIFF, 8, 8, false, Grey)},
        {"targa.bmp", EncodePicture(FIF_TARGA, 8, 8, false, Grey)},
        {"portable.gif", EncodePicture(FIF_PPM, 8, 8, false, Grey)},
    };
    for (const auto& [name, bytes] : cases) {
        const std::string path = folder.Path(name);
        WriteBytes(path, bytes);
        EXPECT_TRUE(RefusedWith(path, {"Failed to load FreeImage with file " + path})) << name;
    }
}

// Small files claiming pictures over 2^27 pixels or 65536 a side, refused from their
// headers; were one decoded, the memory cap ends the child and fails the test.
TEST(DecodeScaledPictureTest, HugeClaimsAreRefusedBeforeAnyPixelIsAllocated) {
    ScratchFolder folder;
    struct Case {
        std::string name;
        Bytes bytes;
        std::string line;  // empty: the failed-load line
    };
    const std::vector<Case> cases{
        {"16000x16000.gif", GifClaimingSize(16000, 16000), "Picture too large (16000 x 16000 pixels)"},
        {"16384x16384.png", ClaimingSize(FIF_PNG, 16384, 16384), "Picture too large (16384 x 16384 pixels)"},
        {"16385x8192.jpg", ClaimingSize(FIF_JPEG, 16385, 8192), "Picture too large (16385 x 8192 pixels)"},
        {"70000x1.png", ClaimingSize(FIF_PNG, 70000, 1), "Picture too large (70000 x 1 pixels)"},
        {"20000x-20000.bmp", ClaimingSize(FIF_BMP, 20000, -20000), "Picture too large (20000 x 20000 pixels)"},
        {"dds.jpg", DdsClaimingSize(16000, 16000), ""},
    };
    for (const Case& c : cases) WriteBytes(folder.Path(c.name), c.bytes);
    ExpectWithinMemory(256, [&] {
        bool all = true;
        for (const Case& c : cases) {
            const std::string path = folder.Path(c.name);
            all &= RefusedWith(path, {c.line.empty() ? "Failed to load FreeImage with file " + path : c.line + " in file " + path});
        }
        return all;
    });
}

// A gigabyte that is no picture is refused from its start, not read whole first.
TEST(DecodeScaledPictureTest, ANonPictureIsJudgedByItsStart) {
    ScratchFolder folder;
    const std::string path = folder.Path("large.jpg");
    WriteBytes(path, Bytes(4096, 'x'));
    std::filesystem::resize_file(path, std::uintmax_t{1} << 30);  // sparse: no disk for the rest
    ExpectWithinMemory(256, [&] { return RefusedWith(path, {"Failed to load FreeImage with file " + path}); });
}

// Metadata longer than the start the header is first looked for in: the frame is found
// further on, and the picture shows.
TEST(DecodeScaledPictureTest, AJpegWhoseFrameLiesPastLongMetadataShows) {
    ScratchFolder folder;
    const std::string path = folder.Path("annotated.jpg");
    Bytes jpeg = EncodePicture(FIF_JPEG, 40, 30, false, Grey);
    for (int i = 0; i < 3; ++i) jpeg = WithJpegSegment(std::move(jpeg), 0xEF, Bytes(60000, 'm'));
    WriteBytes(path, jpeg);
    const DecodedPicture decoded = DecodeScaledPicture(path, kLimit);
    ASSERT_TRUE(decoded.pixels);
    EXPECT_EQ(decoded.rawWidth, 40);
    EXPECT_EQ(decoded.rawHeight, 30);
}

// A 32 x 16 photograph as the camera stores it, a colour in each quarter: red top left,
// green top right, blue bottom left, white bottom right.
constexpr Rgba kRed{230, 20, 20, 255}, kGreen{20, 230, 20, 255}, kBlue{20, 20, 230, 255}, kWhite{240, 240, 240, 255};
Rgba StoredQuarters(int x, int y) { return y < 8 ? (x < 16 ? kRed : kGreen) : (x < 16 ? kBlue : kWhite); }

bool Near(std::uint32_t argb, const Rgba& want) {
    const int got[3] = {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF), static_cast<int>(argb & 0xFF)};
    for (int c = 0; c < 3; ++c)
        if (std::abs(got[c] - want[c]) > 24) return false;
    return true;
}

// Each orientation a camera writes turns the picture before its sides are planned: the
// raw size and the buffer are those of the picture standing the right way up, on the
// scaled JPEG road and on the image library's (which a CMYK JPEG takes).
TEST(DecodeScaledPictureTest, PhotographsStandTheWayTheCameraSays) {
    struct Case {
        int orientation;
        Rgba topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {1, kRed, kGreen, kBlue, kWhite},  {2, kGreen, kRed, kWhite, kBlue}, {3, kWhite, kBlue, kGreen, kRed},
        {4, kBlue, kWhite, kRed, kGreen},  {5, kRed, kBlue, kGreen, kWhite}, {6, kBlue, kRed, kWhite, kGreen},
        {7, kWhite, kGreen, kBlue, kRed}, {8, kGreen, kWhite, kRed, kBlue},
    };
    ScratchFolder folder;
    for (const bool cmyk : {false, true}) {
        const Bytes stored = cmyk ? EncodeCmykJpeg(32, 16, StoredQuarters)
                                  : EncodePicture(FIF_JPEG, 32, 16, false, StoredQuarters, JPEG_QUALITYSUPERB);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(cmyk ? "CMYK" : "RGB") + " orientation " + std::to_string(c.orientation));
            const std::string path = folder.Path("photo" + std::to_string(c.orientation) + (cmyk ? "c" : "") + ".jpg");
            WriteBytes(path, WithExifOrientation(stored, c.orientation, c.orientation % 2 == 0));
            const DecodedPicture decoded = DecodeScaledPicture(path, kLimit);
            ASSERT_TRUE(decoded.pixels);
            const bool sideways = c.orientation >= 5;
            EXPECT_EQ(decoded.rawWidth, sideways ? 16 : 32);
            EXPECT_EQ(decoded.rawHeight, sideways ? 32 : 16);
            const platform::TPixmap& p = *decoded.pixels;
            ASSERT_EQ(p.width, decoded.rawWidth);
            ASSERT_EQ(p.height, decoded.rawHeight);
            const int right = p.width - 2, bottom = p.height - 2;
            EXPECT_TRUE(Near(p.ReadPixel(1, 1), c.topLeft)) << std::hex << p.ReadPixel(1, 1);
            EXPECT_TRUE(Near(p.ReadPixel(right, 1), c.topRight)) << std::hex << p.ReadPixel(right, 1);
            EXPECT_TRUE(Near(p.ReadPixel(1, bottom), c.bottomLeft)) << std::hex << p.ReadPixel(1, bottom);
            EXPECT_TRUE(Near(p.ReadPixel(right, bottom), c.bottomRight)) << std::hex << p.ReadPixel(right, bottom);
        }
    }
}

// A CMYK JPEG goes to the image library's reader, which trusts the counts in a camera's
// metadata: a damaged Exif segment never reaches it, and the picture shows.
TEST(DecodeScaledPictureTest, DamagedMetadataNeverReachesTheImageLibrary) {
    ScratchFolder folder;
    const std::string path = folder.Path("damaged.jpg");
    WriteBytes(path, WithExifClaimingEntries(EncodeCmykJpeg(32, 16, StoredQuarters)));
    const DecodedPicture decoded = DecodeScaledPicture(path, kLimit);
    ASSERT_TRUE(decoded.pixels);
    EXPECT_TRUE(Near(decoded.pixels->ReadPixel(1, 1), kRed));
}

// A portrait photograph stored sideways is planned as a portrait: under a limit of 16 its
// texture is 8 x 16, not 16 x 8 turned.
TEST(DecodeScaledPictureTest, TheTextureIsPlannedForTheTurnedPicture) {
    ScratchFolder folder;
    const std::string path = folder.Path("portrait.jpg");
    WriteBytes(path, WithExifOrientation(EncodePicture(FIF_JPEG, 64, 32, false, StoredQuarters), 6));
    const DecodedPicture decoded = DecodeScaledPicture(path, 16.0f);
    ASSERT_TRUE(decoded.pixels);
    EXPECT_EQ(decoded.pixels->width, 8);
    EXPECT_EQ(decoded.pixels->height, 16);
    EXPECT_EQ(decoded.rawWidth, 32);
    EXPECT_EQ(decoded.rawHeight, 64);
}

}  // namespace
}  // namespace korvelle_test
