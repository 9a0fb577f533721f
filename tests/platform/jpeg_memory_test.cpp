// The large blocks of libjpeg's decodes, kept by each thread for its next decode.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/memory.h"
#include "platform/pixmap_decoders.h"
#include "support/case_names.h"
#include "support/pictures.h"

// libjpeg's system layer, which its memory manager calls and the platform defines.
extern "C" {
void* jpeg_get_large(j_common_ptr, std::size_t sizeofobject);
void jpeg_free_large(j_common_ptr, void* object, std::size_t sizeofobject);
}

namespace korvelle_test {
namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

// A progressive photo holds all its coefficients in one large block while it decodes.
Bytes ProgressiveJpeg() {
    return EncodePicture(FIF_JPEG, 640, 480, false, [](int x, int y) {
        return Rgba{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 90, 255};
    }, JPEG_PROGRESSIVE);
}

void Decode(const Bytes& jpeg) { ASSERT_NE(platform::DecodeJpeg(jpeg), nullptr); }

// Runs work on a thread of its own, as a decode worker runs.
template <class Work>
void OnAThreadOfItsOwn(Work work) {
    std::thread(work).join();
}

TEST(JpegMemory, ASecondDecodeOnTheSameThreadTakesNoFreshBlock) {
    const Bytes jpeg = ProgressiveJpeg();
    OnAThreadOfItsOwn([&] {
        Decode(jpeg);
        const platform::DecodeMemory first = platform::ThisThreadsDecodeMemory();
        // libjpeg's own system layer would be called instead of ours: nothing counted.
        ASSERT_GT(first.fresh, 0u);
        EXPECT_GT(first.keptBytes, 640u * 480u);  // the coefficients, two bytes a sample
        Decode(jpeg);
        const platform::DecodeMemory second = platform::ThisThreadsDecodeMemory();
        EXPECT_EQ(second.fresh, first.fresh);
        EXPECT_GT(second.reused, first.reused);
        EXPECT_EQ(second.keptBytes, first.keptBytes);
    });
}

// Decode workers live for one folder: the blocks of one that ends serve the next worker's
// first picture, and go when the loading run gives its memory back.
TEST(JpegMemory, AnEndedThreadsBlocksServeTheNextThreadUntilMemoryIsGivenBack) {
    const Bytes jpeg = ProgressiveJpeg();
    platform::GiveBackFreedMemory();
    const std::int64_t before = platform::KeptDecodeBytes();
    std::int64_t during = 0;
    OnAThreadOfItsOwn([&] {
        Decode(jpeg);
        during = platform::KeptDecodeBytes();
    });
    EXPECT_GT(during, before);
    EXPECT_EQ(platform::KeptDecodeBytes(), during);
    OnAThreadOfItsOwn([&] {
        Decode(jpeg);
        const platform::DecodeMemory next = platform::ThisThreadsDecodeMemory();
        EXPECT_EQ(next.fresh, 0u);
        EXPECT_GT(next.reused, 0u);
    });
    EXPECT_EQ(platform::KeptDecodeBytes(), during);
    platform::GiveBackFreedMemory();
    EXPECT_EQ(platform::KeptDecodeBytes(), before);
}

TEST(JpegMemory, GivingBackFreedMemoryDropsOnlyTheCallingThreadsBlocks) {
    const Bytes jpeg = ProgressiveJpeg();
    Decode(jpeg);
    ASSERT_GT(platform::ThisThreadsDecodeMemory().keptBytes, 0u);
    OnAThreadOfItsOwn([&] {
        Decode(jpeg);
        const std::size_t kept = platform::ThisThreadsDecodeMemory().keptBytes;
        OnAThreadOfItsOwn([] { platform::GiveBackFreedMemory(); });
        EXPECT_EQ(platform::ThisThreadsDecodeMemory().keptBytes, kept);
    });
    platform::GiveBackFreedMemory();
    EXPECT_EQ(platform::ThisThreadsDecodeMemory().keptBytes, 0u);
    EXPECT_EQ(platform::ThisThreadsDecodeMemory().keptBlocks, 0u);
}

// libjpeg's system layer, called as its memory manager calls it; the blocks are never
// touched, so even large ones cost no memory.
std::vector<void*> GetBlocks(const std::vector<std::size_t>& sizes) {
    std::vector<void*> blocks;
    for (const std::size_t size : sizes) blocks.push_back(jpeg_get_large(nullptr, size));
    return blocks;
}
void FreeBlocks(const std::vector<void*>& blocks, const std::vector<std::size_t>& sizes) {
    for (std::size_t i = 0; i < blocks.size(); ++i) jpeg_free_large(nullptr, blocks[i], sizes[i]);
}

struct KeepCase {
    std::string name;
    std::vector<std::size_t> freed;  // KiB
    std::size_t keptKiB;
    std::size_t keptBlocks;
};

// Blocks of 1, 2 ... count KiB.
std::vector<std::size_t> RisingSizes(std::size_t count) {
    std::vector<std::size_t> sizes;
    for (std::size_t kib = 1; kib <= count; ++kib) sizes.push_back(kib);
    return sizes;
}

class KeptBlocks : public ::testing::TestWithParam<KeepCase> {};

TEST_P(KeptBlocks, AreTheLargestFreedWithinSixteenBlocksAndAHundredAndTwentyEightMiB) {
    const KeepCase& c = GetParam();
    OnAThreadOfItsOwn([&] {
        std::vector<std::size_t> sizes;
        for (const std::size_t kib : c.freed) sizes.push_back(kib * 1024);
        FreeBlocks(GetBlocks(sizes), sizes);
        const platform::DecodeMemory kept = platform::ThisThreadsDecodeMemory();
        EXPECT_EQ(kept.keptBytes, c.keptKiB * 1024);
        EXPECT_EQ(kept.keptBlocks, c.keptBlocks);
    });
}

constexpr std::size_t kMiBInKiB = 1024;

INSTANTIATE_TEST_SUITE_P(
    JpegMemory, KeptBlocks,
    ::testing::Values(KeepCase{"the sixteen largest of eighteen", RisingSizes(18), 171 - 1 - 2, 16},
                      KeepCase{"the largest that fit the bytes",
                               {40 * kMiBInKiB, 10 * kMiBInKiB, 40 * kMiBInKiB, 40 * kMiBInKiB, 40 * kMiBInKiB},
                               120 * kMiBInKiB, 3},
                      KeepCase{"a larger block pushes smaller ones out",
                               {60 * kMiBInKiB, 60 * kMiBInKiB, 100 * kMiBInKiB}, 100 * kMiBInKiB, 1},
                      KeepCase{"none larger than the bound", {129 * kMiBInKiB}, 0, 0}),
    [](const auto& info) { return CaseName(info.param.name); });

struct ReuseCase {
    std::string name;
    std::size_t keptMiB;
    std::size_t askedMiB;
    bool reused;
};

class KeptBlock : public ::testing::TestWithParam<ReuseCase> {};

TEST_P(KeptBlock, ServesARequestItHoldsAndNotOneOfLessThanHalfItsSize) {
    const ReuseCase& c = GetParam();
    OnAThreadOfItsOwn([&] {
        const std::vector<std::size_t> kept{c.keptMiB * kMiB};
        FreeBlocks(GetBlocks(kept), kept);
        const platform::DecodeMemory before = platform::ThisThreadsDecodeMemory();
        const std::vector<std::size_t> asked{c.askedMiB * kMiB};
        const std::vector<void*> got = GetBlocks(asked);
        ASSERT_NE(got[0], nullptr);
        const platform::DecodeMemory after = platform::ThisThreadsDecodeMemory();
        EXPECT_EQ(after.reused - before.reused, c.reused ? 1u : 0u);
        EXPECT_EQ(after.fresh - before.fresh, c.reused ? 0u : 1u);
        // A block handed out for less than its size goes back whole.
        FreeBlocks(got, asked);
        EXPECT_EQ(platform::ThisThreadsDecodeMemory().keptBytes, c.reused ? c.keptMiB * kMiB : (c.keptMiB + c.askedMiB) * kMiB);
    });
}

INSTANTIATE_TEST_SUITE_P(JpegMemory, KeptBlock,
                         ::testing::Values(ReuseCase{"the same size", 10, 10, true},
                                           ReuseCase{"half its size", 10, 5, true},
                                           ReuseCase{"less than half", 10, 4, false},
                                           ReuseCase{"larger", 10, 11, false}),
                         [](const auto& info) { return CaseName(info.param.name); });

}  // namespace
}  // namespace korvelle_test
