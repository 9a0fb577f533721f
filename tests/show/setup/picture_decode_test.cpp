/*
 * These tests check DecodeScaledPicture, which returns a picture's pixels scaled to fit a size
 * limit, along with its raw size and any message lines, all as one value. On a failure, the image
 * library's console lines come first and the show's log line comes last. The lines of decodes
 * running on separate threads stay separate.
 */
#include "show/setup/picture_decode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "support/pictures.h"
#include "support/scratch_folder.h"

namespace korvelle_test {
namespace {

using korvelle::DecodedPicture;
using korvelle::DecodeLine;
using korvelle::DecodeScaledPicture;

// The largest side any decoded picture may have in these tests.
constexpr float kLimit = 256.0f;

// Builds a square PNG whose colours change from pixel to pixel, so cutting the file short leaves a
// broken image rather than an empty one.
Bytes BusyPng(int side) {
    return EncodePicture(FIF_PNG, side, side, false, [](int x, int y) {
        return Rgba{static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 13), static_cast<std::uint8_t>(x ^ y), 255};
    });
}

// The first half of a PNG: the image library complains about it, then the show's own
// line says the load failed.
Bytes TruncatedPng() {
    Bytes bytes = BusyPng(200);
    // Keeps only the first half of the encoded bytes.
    bytes.resize(bytes.size() / 2);
    return bytes;
}

TEST(DecodeScaledPictureTest, GivesThePictureAndItsSizeAsAValue) {
    ScratchFolder folder;
    const std::string path = folder.Path("wide.png");
    WriteBytes(path, EncodePicture(FIF_PNG, 300, 200, false, [](int, int) { return Rgba{1, 2, 3, 255}; }));
    // The 300x200 picture decodes to 256x128 pixels, while rawWidth and rawHeight keep the file's
    // own 300x200; a successful decode returns no lines.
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
    // Every line but the last must be a console line starting with "FreeImage: ".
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
    // Many rounds on two threads make it likely that the decodes overlap.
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
    // The sound picture never gets a line. The broken one gets the same number of lines every
    // round, so no message crossed between the threads in either direction.
    EXPECT_TRUE(std::all_of(soundLines.begin(), soundLines.end(), [](std::size_t n) { return n == 0; }));
    EXPECT_TRUE(std::all_of(brokenLines.begin(), brokenLines.end(), [&](std::size_t n) { return n == brokenLines[0]; }));
}

}  // namespace
}  // namespace korvelle_test
