// The large blocks of libjpeg's decodes: kept for the next decode of any thread while a
// scope is open, within one bound for the whole process, and given back otherwise.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/jpeg_memory.h"
#include "platform/pixmap.h"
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

std::size_t KeptBytes() { return platform::DecodeBlocksNow().keptBytes; }

// Runs work on a thread of its own, as a decode worker runs.
template <class Work>
void OnAThreadOfItsOwn(Work work) {
    std::thread(work).join();
}

// A program that loads a picture now and then (the engine's texture road) keeps nothing;
// libjpeg's calls still reach the cache.
TEST(JpegMemory, OutsideEveryScopeADecodesBlocksGoBackAtOnce) {
    const Bytes jpeg = ProgressiveJpeg();
    const std::uint64_t freshBefore = platform::ThisThreadsDecodeBlockCounts().fresh;
    ASSERT_NE(platform::TPixmap::LoadFromMemory(jpeg.data(), jpeg.size()), nullptr);
    EXPECT_GT(platform::ThisThreadsDecodeBlockCounts().fresh, freshBefore);
    EXPECT_EQ(KeptBytes(), 0u);
    EXPECT_EQ(platform::DecodeBlocksNow().inUseBytes, 0u);
}

TEST(JpegMemory, WithinAScopeTheNextDecodeOfAnyThreadTakesNoFreshBlock) {
    const Bytes jpeg = ProgressiveJpeg();
    const platform::DecodeMemoryScope scope;
    Decode(jpeg);
    EXPECT_GT(KeptBytes(), 640u * 480u);  // the coefficients, two bytes a sample
    for (int decode = 0; decode < 2; ++decode) {
        OnAThreadOfItsOwn([&] {
            Decode(jpeg);
            const platform::DecodeBlockCounts counts = platform::ThisThreadsDecodeBlockCounts();
            EXPECT_EQ(counts.fresh, 0u);
            EXPECT_GT(counts.reused, 0u);
        });
    }
}

TEST(JpegMemory, TheLastScopeToCloseGivesTheKeptBlocksBack) {
    const Bytes jpeg = ProgressiveJpeg();
    {
        const platform::DecodeMemoryScope run;
        OnAThreadOfItsOwn([&] {
            const platform::DecodeMemoryScope worker;
            Decode(jpeg);
        });
        EXPECT_GT(KeptBytes(), 0u);
    }
    EXPECT_EQ(KeptBytes(), 0u);
    EXPECT_EQ(platform::DecodeBlocksNow().keptBlocks, 0u);
}

// libjpeg's system layer, called as its memory manager calls it; the blocks are never
// touched, so even large ones cost no memory. A step takes a block of so many KiB, or
// (negative) frees the block taken earliest of that size.
using Steps = std::vector<long>;

// Frees the blocks the steps left taken when it goes.
class Blocks {
public:
    Blocks() = default;
    Blocks(const Blocks&) = delete;
    Blocks& operator=(const Blocks&) = delete;
    ~Blocks() {
        for (const auto& [kib, block] : taken_) jpeg_free_large(nullptr, block, static_cast<std::size_t>(kib) * 1024);
    }

    void Take(const Steps& steps) {
        for (const long step : steps) {
            if (step > 0) {
                void* block = jpeg_get_large(nullptr, static_cast<std::size_t>(step) * 1024);
                ASSERT_NE(block, nullptr);
                taken_.emplace(step, block);
            } else {
                const auto block = taken_.find(-step);
                ASSERT_NE(block, taken_.end());
                jpeg_free_large(nullptr, block->second, static_cast<std::size_t>(-step) * 1024);
                taken_.erase(block);
            }
        }
    }

private:
    std::multimap<long, void*> taken_;
};

constexpr long kMiBInKiB = 1024;

Steps TakeThenFree(const std::vector<long>& kib) {
    Steps steps(kib.begin(), kib.end());
    for (const long size : kib) steps.push_back(-size);
    return steps;
}

struct KeepCase {
    std::string name;
    Steps steps;
    std::size_t keptKiB;
    std::size_t keptBlocks;
};

class KeptBlocks : public ::testing::TestWithParam<KeepCase> {};

TEST_P(KeptBlocks, AreTheLargestFreedWithinTheBlockCountAndTheBoundWithThoseInUse) {
    const KeepCase& c = GetParam();
    const platform::DecodeMemoryScope scope;
    Blocks blocks;
    blocks.Take(c.steps);
    EXPECT_EQ(KeptBytes(), c.keptKiB * 1024);
    EXPECT_EQ(platform::DecodeBlocksNow().keptBlocks, c.keptBlocks);
}

Steps SixteenOfEighteen() {
    std::vector<long> kib;
    for (long size = 1; size <= 18; ++size) kib.push_back(size);
    return TakeThenFree(kib);
}

constexpr long k10 = 10 * kMiBInKiB, k30 = 30 * kMiBInKiB, k40 = 40 * kMiBInKiB, k50 = 50 * kMiBInKiB;

INSTANTIATE_TEST_SUITE_P(
    JpegMemory, KeptBlocks,
    ::testing::Values(
        KeepCase{"the sixteen largest of eighteen", SixteenOfEighteen(), 171 - 1 - 2, 16},
        // Four workers' blocks in use at once: each freed while the others are in use
        // would pass the bound, so only the last is kept.
        KeepCase{"blocks in use leave room for none but the last", TakeThenFree({k40, k10, k40, k40, k40}), k40, 1},
        KeepCase{"freed in the order that fits", {k50, k10, k30, -k50, -k10, -k30}, k40, 2},
        // Kept blocks that serve no request go before fresh memory would pass the bound.
        KeepCase{"a fresh block has room made for it", {k30, k30, -k30, -k30, k50}, 0, 0},
        KeepCase{"none larger than the bound", TakeThenFree({64 * kMiBInKiB + 1}), 0, 0}),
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
    const platform::DecodeMemoryScope scope;
    OnAThreadOfItsOwn([&] {
        void* kept = jpeg_get_large(nullptr, c.keptMiB * kMiB);
        jpeg_free_large(nullptr, kept, c.keptMiB * kMiB);
        const platform::DecodeBlockCounts before = platform::ThisThreadsDecodeBlockCounts();
        void* got = jpeg_get_large(nullptr, c.askedMiB * kMiB);
        ASSERT_NE(got, nullptr);
        const platform::DecodeBlockCounts after = platform::ThisThreadsDecodeBlockCounts();
        EXPECT_EQ(after.reused - before.reused, c.reused ? 1u : 0u);
        EXPECT_EQ(after.fresh - before.fresh, c.reused ? 0u : 1u);
        // A block handed out for less than its size goes back whole.
        jpeg_free_large(nullptr, got, c.askedMiB * kMiB);
        EXPECT_EQ(KeptBytes(), c.reused ? c.keptMiB * kMiB : (c.keptMiB + c.askedMiB) * kMiB);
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
