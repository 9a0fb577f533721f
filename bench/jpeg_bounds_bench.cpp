// What a JPEG's scans cost libjpeg on the show's road (the covering decode to a 1024 x
// 1024 texture), files crafted to the edge of the bounds against a legitimate picture of
// the same size, in turn in every iteration, so that a machine whose load changes slows
// both alike. All are grey, 8184 x 8184 (a million blocks), arithmetic-coded:
// - the legitimate picture: a photograph's worth of detail refined bit by bit from bit
//   10, the deepest progression there is;
// - 0: scans of one coefficient each, every bit once, from the last coefficient down,
//   after a first scan whose bytes (a byte for 16 blocks, the fewest a picture of several
//   scans may have: 64 KiB) pay for as much as the bounds let them;
// - 1: the same bytes with 1024 KiB more, as far as any file may go;
// - 2: every block's last coefficient set, then the whole band refined bit by bit: each
//   refinement decides on every coefficient without a bit of data;
// - 3: the last coefficient's bit refined again and again, as no encoder writes it.
// Reported: legit_ms and crafted_ms (CPU time an iteration), their ratio, and whether each
// showed (legit_shown, shown).
//
// Run by hand: build with -DKORVELLE_BENCH=ON and CMAKE_BUILD_TYPE=Release, then
// build/bench/jpeg_bounds_bench.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/pixmap_decoders.h"
#include "platform/jpeg_row_collector.h"
#include "support/pictures.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr int kSide = 8184;
constexpr int kBlocksASide = kSide / 8;

// The zig-zag order of a block's coefficients, in the block's own order.
constexpr int kNatural[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
                              41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
                              30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// One scan of the grey component: coefficients ss to se, bits from ah (0: a first scan) to al.
jpeg_scan_info Scan(int ss, int se, int ah, int al) { return jpeg_scan_info{1, {0, 0, 0, 0}, ss, se, ah, al}; }

// Every coefficient refined bit by bit from bit 10: the DC values, the AC ones in two
// bands, then each lower bit.
std::vector<jpeg_scan_info> BitByBit() {
    std::vector<jpeg_scan_info> scans = {Scan(0, 0, 0, 10), Scan(1, 8, 0, 10), Scan(9, 63, 0, 10)};
    for (int bit = 9; bit >= 0; --bit) {
        scans.push_back(Scan(0, 0, bit + 1, bit));
        scans.push_back(Scan(1, 63, bit + 1, bit));
    }
    return scans;
}

// The DC values, then as many scans of one coefficient as the count of scans allows, each
// coefficient from bit 10 and then bit by bit, from the last coefficient down.
std::vector<jpeg_scan_info> NarrowScans() {
    std::vector<jpeg_scan_info> scans = {Scan(0, 0, 0, 0)};
    for (int k = 63; k >= 1; --k) {
        for (int bit = 10; bit >= 0; --bit) {
            if (static_cast<long long>(scans.size()) == platform::kJpegMaxScans - 1) return scans;
            scans.push_back(bit == 10 ? Scan(k, k, 0, 10) : Scan(k, k, bit + 1, bit));
        }
    }
    return scans;
}

// A photograph's worth of detail: smooth light, texture and sensor noise.
Bytes LegitimatePicture() {
    const std::vector<jpeg_scan_info> scans = BitByBit();
    std::mt19937 random(1);
    std::normal_distribution<float> noise(0.0f, 3.0f);
    return korvelle_test::CompressJpeg(
        kSide, kSide, 1, JCS_GRAYSCALE,
        [&](jpeg_compress_struct& c) {
            jpeg_set_quality(&c, 90, TRUE);
            c.arith_code = TRUE;
            c.scan_info = scans.data();
            c.num_scans = static_cast<int>(scans.size());
        },
        [&](int y, std::uint8_t* row) {
            for (int x = 0; x < kSide; ++x) {
                const float light = 120.0f + 60.0f * std::sin(x * 0.0011f) + 40.0f * std::cos(y * 0.0017f);
                const float texture = 25.0f * std::sin(x * 0.031f + 3.0f * std::sin(y * 0.013f)) * std::cos(y * 0.027f);
                row[x] = static_cast<std::uint8_t>(std::clamp(light + texture + noise(random), 0.0f, 255.0f));
            }
        });
}

// A picture of the coefficients `block` sets, written with the scans given.
Bytes CoefficientPicture(const std::vector<jpeg_scan_info>& scans, const std::function<void(JCOEF* block)>& block) {
    return korvelle_test::WriteJpeg(kSide, kSide, 1, JCS_GRAYSCALE, [&](jpeg_compress_struct& c) {
        c.arith_code = TRUE;
        jvirt_barray_ptr coefficients = (*c.mem->request_virt_barray)(reinterpret_cast<j_common_ptr>(&c), JPOOL_IMAGE,
                                                                       TRUE, kBlocksASide, kBlocksASide, 1);
        c.scan_info = scans.data();
        c.num_scans = static_cast<int>(scans.size());
        jpeg_write_coefficients(&c, &coefficients);
        for (JDIMENSION y = 0; y < kBlocksASide; ++y) {
            JBLOCKARRAY row =
                (*c.mem->access_virt_barray)(reinterpret_cast<j_common_ptr>(&c), coefficients, y, 1, TRUE);
            for (JDIMENSION x = 0; x < kBlocksASide; ++x) block(row[0][x]);
        }
        jpeg_finish_compress(&c);
    });
}

// The picture with `bytes` zero bytes added to its first scan's data, after the data
// libjpeg reads.
Bytes WithFirstScanPaddedBy(Bytes jpeg, std::size_t bytes) {
    std::size_t at = 2;
    while (!(jpeg[at] == 0xFF && jpeg[at + 1] == 0xDA)) at += 2 + (jpeg[at + 2] << 8 | jpeg[at + 3]);
    at += 2 + (jpeg[at + 2] << 8 | jpeg[at + 3]);
    while (!(jpeg[at] == 0xFF && jpeg[at + 1] != 0 && (jpeg[at + 1] < 0xD0 || jpeg[at + 1] > 0xD7))) ++at;
    jpeg.insert(jpeg.begin() + static_cast<std::ptrdiff_t>(at), bytes, 0);
    return jpeg;
}

Bytes CraftedPicture(int kind) {
    constexpr std::size_t kPaysForBlocks = std::size_t{kBlocksASide} * kBlocksASide / 16;
    switch (kind) {
        case 0:
        case 1: {
            const Bytes narrow = CoefficientPicture(NarrowScans(), [](JCOEF*) {});
            return WithFirstScanPaddedBy(narrow, kPaysForBlocks + (kind == 1 ? 1024 * 1024 : 0));
        }
        case 2: {
            std::vector<jpeg_scan_info> scans = {Scan(0, 0, 0, 0), Scan(1, 63, 0, 10)};
            for (int bit = 9; bit >= 0; --bit) scans.push_back(Scan(1, 63, bit + 1, bit));
            return WithFirstScanPaddedBy(CoefficientPicture(scans, [](JCOEF* block) { block[kNatural[63]] = 1024; }),
                                         kPaysForBlocks);
        }
        default: {
            Bytes jpeg = CoefficientPicture({Scan(0, 0, 0, 0), Scan(63, 63, 0, 1), Scan(63, 63, 1, 0)}, [](JCOEF*) {});
            // The last scan, header and data, again and again.
            std::size_t last = jpeg.size() - 2;
            while (!(jpeg[last] == 0xFF && jpeg[last + 1] == 0xDA)) --last;
            const Bytes scan(jpeg.begin() + static_cast<std::ptrdiff_t>(last), jpeg.end() - 2);
            for (int i = 0; i < 220; ++i) jpeg.insert(jpeg.end() - 2, scan.begin(), scan.end());
            return WithFirstScanPaddedBy(jpeg, kPaysForBlocks);
        }
    }
}

double CpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

bool Shows(const Bytes& jpeg) {
    korvelle_test::RowCollector rows;
    const platform::JpegDecode outcome = platform::DecodeJpegCovering(jpeg, 1024, 1024, rows);
    return outcome == platform::JpegDecode::Decoded || outcome == platform::JpegDecode::Damaged;
}

void BM_CraftedAgainstLegitimate(benchmark::State& run) {
    static const Bytes legitimate = LegitimatePicture();
    const Bytes crafted = CraftedPicture(static_cast<int>(run.range(0)));
    double legit = 0, craftedMs = 0;
    bool legitShown = false, shown = false;
    for (auto _ : run) {
        const double start = CpuMilliseconds();
        legitShown = Shows(legitimate);
        const double between = CpuMilliseconds();
        shown = Shows(crafted);
        legit += between - start;
        craftedMs += CpuMilliseconds() - between;
    }
    const auto iterations = static_cast<double>(run.iterations());
    run.counters["legit_ms"] = legit / iterations;
    run.counters["crafted_ms"] = craftedMs / iterations;
    run.counters["ratio"] = craftedMs / legit;
    run.counters["crafted_kb"] = static_cast<double>(crafted.size()) / 1024;
    run.counters["legit_shown"] = legitShown ? 1 : 0;
    run.counters["shown"] = shown ? 1 : 0;
}
BENCHMARK(BM_CraftedAgainstLegitimate)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(3);

}  // namespace
