// libjpeg's blocks come from the C library, which keeps what one decode frees for the next
// on the same thread: a worker's next picture, or the engine's next texture, does not map
// its coefficients afresh and fault every page of them in again.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstddef>
#include <cstdint>
#include <thread>

#include "platform/pixmap_decoders.h"
#include "support/pictures.h"

namespace korvelle_test {
namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1200;
// Brightness of 200 x 150 blocks and two colours of 100 x 75, two bytes a sample.
constexpr long kCoefficientPages = (200 * 150 + 2 * 100 * 75) * 128 / 4096;

// The smallest scale's rows, let go as they come: what the decode holds is libjpeg's own.
class DroppedRows : public platform::JpegRowSink {
public:
    bool Begin(int, int) override { return true; }
    void Row(const std::uint8_t*) override {}
};

void Decode(const Bytes& jpeg) {
    DroppedRows rows;
    ASSERT_EQ(platform::DecodeJpegCovering(jpeg, 1, 1, rows), platform::JpegDecode::Decoded);
}

long ThisThreadsMinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

TEST(JpegMemory, AProgressiveDecodeAfterAnotherFaultsInFewFreshPages) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator stands in for the C library's";
#endif
    const Bytes jpeg = EncodePicture(FIF_JPEG, kWidth, kHeight, false, [](int x, int y) {
        return Rgba{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x ^ y), 255};
    }, JPEG_PROGRESSIVE);
    std::thread worker([&] {
        // The first decodes set the C library's mind on blocks of this size.
        Decode(jpeg);
        Decode(jpeg);
        const long before = ThisThreadsMinorFaults();
        Decode(jpeg);
        EXPECT_LT(ThisThreadsMinorFaults() - before, kCoefficientPages / 4);
    });
    worker.join();
}

}  // namespace
}  // namespace korvelle_test
