// The memory the decodes running at once may hold together: a request is granted when it
// fits beside what is held, or when nothing is held, and in the order asked; a picture
// decoded with a budget reserves what its decode will hold.

#include "platform/decode_budget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <numeric>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "crafted_pictures.h"
#include "platform/picture_decode.h"
#include "support/case_names.h"
#include "support/pictures.h"
#include "support/scratch_folder.h"

namespace korvelle_test {
namespace {

using platform::DecodeBudget;

struct RequestCase {
    std::string name;
    std::size_t budget;
    std::vector<std::size_t> held;     // reservations held when the request comes
    std::vector<std::size_t> waiting;  // requests already waiting then, in order
    std::size_t asked;
    bool grantedAtOnce;
};

class Request : public ::testing::TestWithParam<RequestCase> {};

// Each request on a thread of its own, as decode workers ask; once granted, it lets its
// reservation go.
void AskOnAThread(DecodeBudget& budget, std::size_t bytes, std::vector<std::thread>& threads,
                  std::atomic<int>& granted) {
    threads.emplace_back([&budget, bytes, &granted] {
        const DecodeBudget::Reservation reservation = budget.Reserve(bytes);
        ++granted;
    });
}

TEST_P(Request, IsGrantedWhenItFitsOrNothingIsHeldAndInTurn) {
    const RequestCase& c = GetParam();
    DecodeBudget budget(c.budget);
    std::vector<DecodeBudget::Reservation> held;
    for (const std::size_t bytes : c.held) held.push_back(budget.Reserve(bytes));
    std::vector<std::thread> threads;
    std::atomic<int> earlierGranted{0};
    std::atomic<int> granted{0};
    // Until every request made is granted or waits.
    const auto settle = [&] {
        while (budget.Waiting() + static_cast<std::size_t>(earlierGranted + granted) < threads.size())
            std::this_thread::yield();
    };
    for (const std::size_t bytes : c.waiting) {
        AskOnAThread(budget, bytes, threads, earlierGranted);
        settle();
    }
    EXPECT_EQ(earlierGranted, 0) << "the requests before it wait";
    AskOnAThread(budget, c.asked, threads, granted);
    settle();
    EXPECT_EQ(granted == 1, c.grantedAtOnce);
    held.clear();
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(earlierGranted, static_cast<int>(c.waiting.size()));
    EXPECT_EQ(budget.Held(), 0u);
    const std::size_t heldBefore = std::accumulate(c.held.begin(), c.held.end(), std::size_t{0});
    if (c.grantedAtOnce) EXPECT_EQ(budget.PeakHeld(), heldBefore + c.asked);
    else EXPECT_LE(budget.PeakHeld(), std::max(c.budget, std::max(heldBefore, c.asked)));
}

INSTANTIATE_TEST_SUITE_P(
    DecodeBudget, Request,
    ::testing::Values(RequestCase{"fits beside what is held", 100, {40}, {}, 60, true},
                      RequestCase{"would pass the budget", 100, {40}, {}, 61, false},
                      RequestCase{"larger than the budget with nothing held", 100, {}, {}, 500, true},
                      RequestCase{"larger than the budget beside any held", 100, {1}, {}, 500, false},
                      RequestCase{"fits but comes after one that waits", 100, {60}, {50}, 10, false},
                      RequestCase{"of nothing when the budget is spent", 100, {100}, {}, 0, true}),
    [](const auto& info) { return CaseName(info.param.name); });

struct LeaveCase {
    std::string name;
    std::size_t budget;
    std::size_t held;                  // held while the requests line up, let go at the end
    std::vector<std::size_t> waiting;  // requests lined up in this order
    std::size_t leaver;                // the one of them asked to stop
    std::size_t heldOnLeave;           // what is held once it has left
    std::size_t waitingOnLeave;        // the requests still waiting then
};

class Leave : public ::testing::TestWithParam<LeaveCase> {};

// A request asked to stop leaves the line with nothing reserved; the line goes on as if it
// had never been there, and every other request is granted in the end.
TEST_P(Leave, ARequestAskedToStopGivesUpItsPlaceInTheLine) {
    const LeaveCase& c = GetParam();
    DecodeBudget budget(c.budget);
    DecodeBudget::Reservation held = budget.Reserve(c.held);
    std::stop_source leave;
    std::atomic<bool> letGo{false};
    std::atomic<std::size_t> granted{0};
    std::atomic<bool> left{false};
    std::vector<std::jthread> threads;
    for (std::size_t i = 0; i < c.waiting.size(); ++i) {
        const std::stop_token stop = i == c.leaver ? leave.get_token() : std::stop_token{};
        threads.emplace_back([&, bytes = c.waiting[i], stop] {
            const DecodeBudget::Reservation reservation = budget.Reserve(bytes, stop);
            if (stop.stop_requested()) {
                left = true;
                return;
            }
            ++granted;
            letGo.wait(false);
        });
        while (budget.Waiting() < i + 1) std::this_thread::yield();
    }
    leave.request_stop();
    // Until the leaver is gone and the requests it held up are granted.
    while (!left || budget.Held() < c.heldOnLeave) std::this_thread::yield();
    EXPECT_EQ(budget.Held(), c.heldOnLeave);
    EXPECT_EQ(budget.Waiting(), c.waitingOnLeave);
    letGo = true;
    letGo.notify_all();
    held = {};
    threads.clear();  // joins: none is left waiting
    EXPECT_EQ(granted, c.waiting.size() - 1);
    EXPECT_EQ(budget.Held(), 0u);
    EXPECT_EQ(budget.Waiting(), 0u);
}

INSTANTIATE_TEST_SUITE_P(DecodeBudget, Leave,
                         ::testing::Values(LeaveCase{"first in line", 100, 60, {50, 30}, 0, 60 + 30, 0},
                                           LeaveCase{"behind the first", 100, 60, {50, 45, 10}, 1, 60, 2},
                                           LeaveCase{"last in line", 100, 60, {50, 45}, 1, 60, 1}),
                         [](const auto& info) { return CaseName(info.param.name); });

// A 100 x 70 picture fitted to 64 x 32: its texture is 8,192 bytes.
constexpr int kWidth = 100;
constexpr int kHeight = 70;
constexpr std::size_t kTexture = 64 * 32 * 4;
constexpr std::size_t kWholePicture = std::size_t{kWidth} * kHeight * 4;
// What the image library's GIF decoder holds besides the picture.
constexpr std::size_t kGifCodeTable = std::size_t{24} << 20;

Rgba Gradient(int x, int y) { return Rgba{static_cast<std::uint8_t>(x * 2), static_cast<std::uint8_t>(y * 3), 90, 255}; }

Bytes JpegOf(bool progressive) {
    return CompressJpeg(
        kWidth, kHeight, 3, JCS_RGB,
        [progressive](jpeg_compress_struct& info) {
            if (progressive) jpeg_simple_progression(&info);
        },
        [](int y, std::uint8_t* row) {
            for (int x = 0; x < kWidth; ++x) std::copy_n(Gradient(x, y).begin(), 3, row + 3 * x);
        });
}

// The image library writes GIFs of 8 bits: the gradient's brightness.
Bytes GifOf() {
    FIBITMAP* bitmap = FreeImage_Allocate(kWidth, kHeight, 8);
    RGBQUAD* palette = FreeImage_GetPalette(bitmap);
    for (int i = 0; i < 256; ++i) palette[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
    for (int y = 0; y < kHeight; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < kWidth; ++x) row[x] = Gradient(x, y)[0];
    }
    return SaveToBytes(bitmap, FIF_GIF);
}

struct HeldCase {
    std::string name;
    Bytes file;
    std::size_t reserved;
};

class DecodeHolds : public ::testing::TestWithParam<HeldCase> {};

// The picture the image library makes of a file it decodes whole; 0 for a JPEG, which
// libjpeg decodes a few rows at a time.
std::size_t LibraryPictureBytes(Bytes file) {
    FIMEMORY* memory = FreeImage_OpenMemory(file.data(), static_cast<DWORD>(file.size()));
    const FREE_IMAGE_FORMAT format = FreeImage_GetFileTypeFromMemory(memory, 0);
    FIBITMAP* picture = format == FIF_JPEG ? nullptr : FreeImage_LoadFromMemory(format, memory, 0);
    const std::size_t bytes = picture ? std::size_t{FreeImage_GetPitch(picture)} * FreeImage_GetHeight(picture) : 0;
    FreeImage_Unload(picture);
    FreeImage_CloseMemory(memory);
    return bytes;
}

TEST_P(DecodeHolds, WhatItsDecodeHoldsAndGivesItBack) {
    const HeldCase& c = GetParam();
    EXPECT_LE(LibraryPictureBytes(c.file) + kTexture, c.reserved);
    ScratchFolder folder;
    const std::string path = folder.Path("picture");
    WriteBytes(path, c.file);
    DecodeBudget budget(1);
    const platform::FittedPicture fitted = platform::DecodePictureToFit(
        path, [](std::int32_t, std::int32_t) { return platform::TextureSides{64, 32}; }, &budget);
    ASSERT_TRUE(fitted.pixels);
    EXPECT_EQ(budget.PeakHeld(), c.reserved);
    EXPECT_EQ(budget.Held(), 0u);
}

// A progressive picture's coefficients, two bytes for each of a block's 64 samples: 4:2:0
// brightness of 13 x 9 blocks padded to whole MCUs of 2 x 2 (14 x 10), and two colours of
// 7 x 5 blocks each.
constexpr std::size_t kProgressiveCoefficients = (14 * 10 + 2 * 7 * 5) * 128;

std::vector<HeldCase> HeldCases() {
    return {HeldCase{"progressive jpeg", JpegOf(true), kProgressiveCoefficients + kTexture},
            HeldCase{"baseline jpeg", JpegOf(false), kTexture},
            HeldCase{"png", EncodePicture(FIF_PNG, kWidth, kHeight, false, Gradient), kWholePicture + kTexture},
            HeldCase{"gif", GifOf(), kWholePicture + kTexture + kGifCodeTable},
            HeldCase{"bmp", EncodePicture(FIF_BMP, kWidth, kHeight, false, Gradient), kWholePicture + kTexture}};
}

INSTANTIATE_TEST_SUITE_P(DecodeBudget, DecodeHolds, ::testing::ValuesIn(HeldCases()),
                         [](const auto& info) { return CaseName(info.param.name); });

// The image library keeps a 16-bit PNG at its depth, and brings a grey or RGB one with a
// transparency chunk to RGBA; under four bytes a pixel a picture counts as four.
Bytes DeepPng(std::uint8_t colourType, std::size_t pixelBytes, const Bytes& transparency = {}) {
    const Bytes png = ZeroPng({kWidth, kHeight, 16, colourType}, kWidth * pixelBytes);
    return transparency.empty() ? png : WithPngChunkAt(png, kPngHeaderEnd, "tRNS", transparency);
}

constexpr std::size_t kPixels = std::size_t{kWidth} * kHeight;

INSTANTIATE_TEST_SUITE_P(
    DeepPngs, DecodeHolds,
    ::testing::Values(HeldCase{"grey", DeepPng(0, 2), kPixels * 4 + kTexture},
                      HeldCase{"grey with transparency", DeepPng(0, 2, Bytes(2, 0)), kPixels * 8 + kTexture},
                      HeldCase{"rgb", DeepPng(2, 6), kPixels * 6 + kTexture},
                      HeldCase{"rgb with transparency", DeepPng(2, 6, Bytes(6, 0)), kPixels * 8 + kTexture},
                      HeldCase{"grey and alpha", DeepPng(4, 4), kPixels * 8 + kTexture},
                      HeldCase{"rgba", DeepPng(6, 8), kPixels * 8 + kTexture}),
    [](const auto& info) { return CaseName(info.param.name); });

class DecodeStops : public ::testing::TestWithParam<HeldCase> {};

// Asked to stop, a decode of any road ends with no picture and holds nothing: asked before
// it begins, or while it waits for a budget that others hold (and never let go of).
TEST_P(DecodeStops, WhenAskedBeforeItBeginsOrWhileItWaitsForTheBudget) {
    ScratchFolder folder;
    const std::string path = folder.Path("picture");
    WriteBytes(path, GetParam().file);
    const platform::FitSides fit = [](std::int32_t, std::int32_t) { return platform::TextureSides{64, 32}; };

    std::stop_source before;
    before.request_stop();
    const platform::FittedPicture unbegun = platform::DecodePictureToFit(path, fit, nullptr, before.get_token());
    EXPECT_EQ(unbegun.outcome, platform::FittedPicture::Outcome::Stopped);
    EXPECT_FALSE(unbegun.pixels);

    DecodeBudget budget(1);
    const DecodeBudget::Reservation others = budget.Reserve(1);
    std::stop_source whileWaiting;
    platform::FittedPicture waited;
    std::jthread decode([&] { waited = platform::DecodePictureToFit(path, fit, &budget, whileWaiting.get_token()); });
    while (budget.Waiting() == 0) std::this_thread::yield();
    whileWaiting.request_stop();
    decode.join();
    EXPECT_EQ(waited.outcome, platform::FittedPicture::Outcome::Stopped);
    EXPECT_FALSE(waited.pixels);
    EXPECT_EQ(budget.Held(), 1u);
    EXPECT_EQ(budget.Waiting(), 0u);
}

INSTANTIATE_TEST_SUITE_P(DecodeBudget, DecodeStops, ::testing::ValuesIn(HeldCases()),
                         [](const auto& info) { return CaseName(info.param.name); });

}  // namespace
}  // namespace korvelle_test
