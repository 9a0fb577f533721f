// The bounds on what a JPEG may cost libjpeg, kept alike by every decoder that reads one:
// the covering decode the show uses, libjpeg's full decode, the image library's place and
// so the engine's chain. Each file here is put together byte by byte (crafted_jpegs.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "crafted_jpegs.h"
#include "jpeg_row_collector.h"
#include "platform/pixmap_decoders.h"
#include "support/memory_cap.h"
#include "support/pictures.h"

namespace korvelle_test {
namespace {

using platform::JpegDecode;
using platform::PixmapBytes;
using platform::TPixmap;

using Decoder = std::shared_ptr<TPixmap> (*)(PixmapBytes);

std::shared_ptr<TPixmap> ThroughTheChain(PixmapBytes bytes) { return TPixmap::LoadFromMemory(bytes.data(), bytes.size()); }

enum class Verdict { Shows, Refused };

// The covering decode's verdict: a picture, damaged or not, or none.
Verdict Covering(const Bytes& bytes) {
    RowCollector rows;
    const JpegDecode outcome = platform::DecodeJpegCovering(bytes, 16, 16, rows);
    return outcome == JpegDecode::Decoded || outcome == JpegDecode::Damaged ? Verdict::Shows : Verdict::Refused;
}

// The show's road (the covering decode, handed the whole file) and each full decoder of
// the engine's road (the image library's place hands libjpeg the file without its
// metadata) come to the verdict.
void ExpectOnEveryRoad(const Bytes& bytes, Verdict verdict, const std::string& name) {
    EXPECT_EQ(Covering(bytes), verdict) << name << ": the covering decode";
    for (Decoder decode : {platform::DecodeJpeg, platform::DecodeWithFreeImage, ThroughTheChain})
        EXPECT_EQ(decode(bytes) ? Verdict::Shows : Verdict::Refused, verdict) << name;
}

// A crafted JPEG and the verdict every road comes to.
struct JpegCase {
    std::string name;
    Bytes bytes;
    Verdict verdict;
};

// A frame claims a size its bytes cannot fill: libjpeg is not let to allocate for it, on
// either decode, nor the image library's libjpeg, which the engine's chain asks first. A
// decoder that went ahead meets the memory cap. (A frame whose bytes fill it is a picture
// someone may own, however much memory its coefficients take within the pixel limit.)
// Huffman-coded data takes a bit a block; an arithmetic-coded picture of several scans,
// whose coefficients libjpeg holds whole, a byte of its scans for
// kJpegArithmeticBlocksPerByte blocks, which comments cannot stand in for.
TEST(JpegBounds, FramesTheirBytesCannotFillAreRefusedBeforeLibjpegAllocates) {
    constexpr long long kBlocksOfTheLimit = 16384 / 8 * (8192 / 8) * 3;
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"progressive, 2^27 pixels in three components, cut after 3000 bytes",
         CraftedJpeg(16384, 8192, 3, true).Scan(3, 0, 0, 3000).Cut()},
        {"baseline, the same", CraftedJpeg(16384, 8192, 3, false).Scan(3, 0, 0, 3000).Cut()},
        {"arithmetic, progressive, 2^27 pixels in three components", EmptyArithmeticPicture(16384, 8192, 3)},
        {"the same after comments of the bytes its blocks ask",
         CraftedJpeg(16384, 8192, 3, true, Coding::Arithmetic)
             .Comments(static_cast<std::size_t>(kBlocksOfTheLimit / platform::kJpegArithmeticBlocksPerByte))
             .Scan(3, 0, 0, 0)
             .Ended()},
        {"arithmetic, progressive, CMYK of 10300 x 10300", EmptyArithmeticPicture(10300, 10300, 4)},
        {"arithmetic, its DC values alone in scan after scan",
         CraftedJpeg(11585, 11585, 3, true, Coding::Arithmetic).Scans(8, 3, 0, 0, 0).Ended()},
        {"arithmetic, sequential in a scan a component",
         CraftedJpeg(11585, 11585, 3, false, Coding::Arithmetic).Scans(3, 1, 0, 63, 0).Ended()},
    };
    ExpectWithinMemory(256, [&] {
        bool refused = true;
        for (const auto& c : cases) {
            RowCollector rows;
            if (platform::DecodeJpegCovering(c.bytes, 64, 64, rows) != JpegDecode::Refused || rows.width != 0) {
                std::cerr << c.name << ": the covering decode went ahead\n";
                refused = false;
            }
            for (Decoder decode : {platform::DecodeJpeg, platform::DecodeWithFreeImage, ThroughTheChain}) {
                if (!decode(c.bytes)) continue;
                std::cerr << c.name << ": a full decode went ahead\n";
                refused = false;
            }
        }
        return refused;
    });
}

// A flat progressive CMYK picture at the pixel limit, its inks at full resolution, as
// print work writes them: a bit a block for its DC values, a megabyte, and 1 GiB of
// coefficients, which the decode has room for. Its mid-grey inks show as the image
// library shows them, each ink's 128 scaled by black's.
TEST(JpegBounds, ACmykPictureAtThePixelLimitShows) {
    constexpr int kSide = 11585;  // 2^27 pixels, near enough
    constexpr long long kBlocks = (kSide + 7) / 8 * ((kSide + 7) / 8);
    CraftedJpeg jpeg(kSide, kSide, 4, true);
    jpeg.Scan(4, 0, 0, static_cast<std::size_t>((4 * kBlocks + 7) / 8));
    for (int ink = 1; ink <= 4; ++ink) jpeg.ScanOf(ink, 1, 63, EmptyScanBytes(kBlocks));
    RowCollector rows;
    ASSERT_EQ(platform::DecodeJpegCovering(jpeg.Ended(), 16, 16, rows), JpegDecode::Decoded);
    ASSERT_FALSE(rows.rows.empty());
    const std::uint8_t* pixel = rows.rows.back().data();
    EXPECT_EQ((std::vector<int>{pixel[0], pixel[1], pixel[2], pixel[3]}), (std::vector<int>{64, 64, 64, 255}));
}

// Only the bytes of a file's scans pay for its blocks: comments, wherever they stand,
// buy nothing, and both roads count the same bytes, though the engine's hands libjpeg the
// file without the comments. An arithmetic-coded picture of several scans shows when its
// scans pay for its blocks; a single scan holds a few rows of blocks at a time and needs
// no bytes for them.
TEST(JpegBounds, OnlyTheBytesOfTheScansPayForTheBlocks) {
    constexpr int kSide = 2048;  // grey: 65536 blocks
    constexpr auto kPaidFor = static_cast<std::size_t>(kSide / 8 * (kSide / 8) / platform::kJpegArithmeticBlocksPerByte);
    const auto picture = [](std::size_t commentsBefore, std::size_t dcBytes, std::size_t commentsAfter) {
        CraftedJpeg jpeg(kSide, kSide, 1, true, Coding::Arithmetic);
        if (commentsBefore > 0) jpeg.Comments(commentsBefore);
        jpeg.Scan(1, 0, 0, dcBytes);
        if (commentsAfter > 0) jpeg.Comments(commentsAfter);
        return jpeg.ScanOf(1, 1, 63, 0).Ended();
    };
    const JpegCase cases[] = {
        {"scans whose bytes pay for every block", picture(0, kPaidFor, 0), Verdict::Shows},
        {"scans a byte short", picture(0, kPaidFor - 1, 0), Verdict::Refused},
        {"scans a byte short after comments that would pay", picture(kPaidFor, kPaidFor - 1, 0), Verdict::Refused},
        {"scans a byte short with the comments after the first", picture(0, kPaidFor - 1, kPaidFor), Verdict::Refused},
        {"one scan, a few bytes", CraftedJpeg(kSide, kSide, 1, false, Coding::Arithmetic).Scan(1, 0, 63, 0).Ended(),
         Verdict::Shows},
    };
    for (const JpegCase& c : cases) ExpectOnEveryRoad(c.bytes, c.verdict, c.name);
}

// A progression codes each bit of each coefficient once: a first scan its high bits, each
// refinement the next bit down. A scan that codes a bit again, which no encoder writes,
// ends the decode on every road: libjpeg would only warn of it, and decode scan after
// such scan at the cost of a pass over every block. A bit left out is damage the picture
// shows with.
TEST(JpegBounds, ScansThatCodeABitAgainAreRefused) {
    constexpr int kSide = 256;  // 1024 blocks
    constexpr std::size_t kBitABlock = 1024 / 8;
    const std::size_t ac = EmptyScanBytes(1024);
    // The DC values down to bit 1, then the AC coefficients down to bit 2.
    const auto started = [&] { return CraftedJpeg(kSide, kSide, 1, true).Scan(1, 0, 0, kBitABlock, 0, 1); };
    CraftedJpeg refined = started().ScanOf(1, 1, 63, ac, 0, 2).ScanOf(1, 1, 63, ac, 2, 1);
    const auto sequential = [&](std::vector<int> components) {
        CraftedJpeg jpeg(kSide, kSide, 3, false);
        for (int component : components) jpeg.ScanOf(component, 0, 63, 2 * kBitABlock);
        return jpeg.Ended();
    };
    CraftedJpeg arithmetic(kSide, kSide, 1, true, Coding::Arithmetic);
    arithmetic.Scan(1, 0, 0, kBitABlock).ScanOf(1, 63, 63, 0, 0, 1);
    for (int i = 0; i < 223; ++i) arithmetic.ScanOf(1, 63, 63, 0, 1, 0);
    const JpegCase cases[] = {
        {"every bit once", CraftedJpeg(refined).Scan(1, 0, 0, kBitABlock, 1, 0).ScanOf(1, 1, 63, ac, 1, 0).Ended(),
         Verdict::Shows},
        {"a refinement that leaves a bit out", started().ScanOf(1, 1, 63, ac, 0, 3).ScanOf(1, 1, 63, ac, 2, 1).Ended(),
         Verdict::Shows},
        {"sequential scans of a component each", sequential({1, 2, 3}), Verdict::Shows},
        {"a first scan of coefficients coded already", started().ScanOf(1, 1, 63, ac, 0, 2).ScanOf(1, 5, 9, ac, 0, 2).Ended(),
         Verdict::Refused},
        {"a bit refined again", CraftedJpeg(refined).ScanOf(1, 1, 63, ac, 2, 1).Ended(), Verdict::Refused},
        {"the DC values coded again", started().Scan(1, 0, 0, kBitABlock, 0, 1).Ended(), Verdict::Refused},
        {"a component of a sequential picture coded twice", sequential({1, 2, 1}), Verdict::Refused},
        {"arithmetic, the last coefficient's bit refined 224 times", arithmetic.Ended(), Verdict::Refused},
    };
    for (const JpegCase& c : cases) ExpectOnEveryRoad(c.bytes, c.verdict, c.name);
}

// What a first scan of DC values, then NarrowScans, cost for each block, by the charges
// pixmap_decoders.h gives: a visit to every block a scan, a coefficient a scan in
// Huffman coding, in arithmetic coding a decision, and for a refinement the walk back
// from its coefficient.
long long CostOfNarrowScans(long long scans, Coding coding) {
    const bool arithmetic = coding == Coding::Arithmetic;
    const long long decision = arithmetic ? platform::kJpegCostOfADecision : 1;
    long long cost = platform::kJpegCostOfAScan + (1 + platform::kJpegCostOfFirstDcValues) * decision;
    for (int k = 63; k >= 1; --k) {
        for (int bit = 10; bit >= 0; --bit) {
            if (scans-- <= 0) return cost;
            cost += platform::kJpegCostOfAScan + decision + (arithmetic && bit < 10 ? k : 0);
        }
    }
    return cost;
}

// The budget of scans of `blocks` blocks and `scanBytes` bytes.
long long Budget(long long blocks, std::size_t scanBytes) {
    const long long paid = blocks * platform::kJpegCostOfAnyBlock +
                           static_cast<long long>(scanBytes) * platform::kJpegCostAByteOfScansPays;
    return std::max(platform::kJpegFlatScanCost, std::min(paid, platform::kJpegMostScanCost));
}

// The most NarrowScans there are: 63 coefficients, 11 bits each.
constexpr long long kMostNarrowScans = 63 * 11;

// A grey progressive picture of `side` x `side`: its DC values in `dcBytes`, then `count`
// NarrowScans of `bytesEach` bytes, and how many of those its budget pays for.
struct NarrowPicture {
    NarrowPicture(int side, Coding coding, std::size_t dcBytes, std::size_t bytesEach) {
        const long long blocks = static_cast<long long>(side / 8) * (side / 8);
        while (paidFor < kMostNarrowScans && blocks * CostOfNarrowScans(paidFor + 1, coding) <=
               Budget(blocks, dcBytes + bytesEach * static_cast<std::size_t>(paidFor + 1)))
            ++paidFor;
        make = [=](long long count) {
            CraftedJpeg jpeg(side, side, 1, true, coding);
            jpeg.Scan(1, 0, 0, dcBytes);
            return NarrowScans(jpeg, count, bytesEach).Ended();
        };
    }
    long long paidFor = 0;
    std::function<Bytes(long long count)> make;
};

// Each scan is charged what it costs libjpeg for every block it covers, and the scans of
// a picture are refused once they cost more than its blocks and the bytes of its scans
// pay for (or, for a small picture, the flat budget), or their count passes the cap; one
// scan fewer shows. The narrowest scans a legal progression can have, a coefficient each,
// cost most for what they code; in arithmetic coding more than in Huffman coding.
TEST(JpegBounds, ScansPastTheBudgetAreRefused) {
    constexpr int kLarge = 1024;  // 16384 blocks, whose budget passes the flat one
    constexpr std::size_t kBitABlock = 16384 / 8;
    const NarrowPicture huffman(kLarge, Coding::Huffman, kBitABlock, EmptyScanBytes(16384));
    const NarrowPicture arithmetic(kLarge, Coding::Arithmetic, kBitABlock, 0);
    const NarrowPicture small(256, Coding::Arithmetic, 1024 / 8, 0);  // 1024 blocks, within the flat budget
    const NarrowPicture tiny(8, Coding::Huffman, 1, 2);
    ASSERT_LT(arithmetic.paidFor, huffman.paidFor);
    ASSERT_GT(Budget(16384, kBitABlock), platform::kJpegFlatScanCost);
    ASSERT_GT(small.paidFor, 0);
    ASSERT_GE(tiny.paidFor, platform::kJpegMaxScans);
    const JpegCase cases[] = {
        {"narrow scans the budget pays for", huffman.make(huffman.paidFor), Verdict::Shows},
        {"one more", huffman.make(huffman.paidFor + 1), Verdict::Refused},
        {"arithmetic, narrow scans the budget pays for", arithmetic.make(arithmetic.paidFor), Verdict::Shows},
        {"arithmetic, one more", arithmetic.make(arithmetic.paidFor + 1), Verdict::Refused},
        {"arithmetic, as many as Huffman coding is paid for", arithmetic.make(huffman.paidFor), Verdict::Refused},
        {"a small picture's narrow scans at the flat budget", small.make(small.paidFor), Verdict::Shows},
        {"one more", small.make(small.paidFor + 1), Verdict::Refused},
        {"scans at the cap", tiny.make(platform::kJpegMaxScans - 1), Verdict::Shows},
        {"scans past the cap", tiny.make(platform::kJpegMaxScans), Verdict::Refused},
    };
    for (const JpegCase& c : cases) ExpectOnEveryRoad(c.bytes, c.verdict, c.name);
}

// A JPEG the image library's place refuses on the bounds is refused for all: the JPEG
// place after it keeps to the same bounds, and would read a file crafted to the scan
// budget's edge a second time only to refuse it. One whose markers the image library's
// place cannot follow still reaches the places after it.
TEST(JpegBounds, TheChainTakesARefusalOnTheBoundsAsFinal) {
    CraftedJpeg pastTheScanCap(8, 8, 1, true);
    NarrowScans(pastTheScanCap.Scan(1, 0, 0, 1), platform::kJpegMaxScans, 2);
    const Bytes small = EncodePicture(FIF_JPEG, 16, 16, false, [](int x, int y) {
        return Rgba{static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 16), 90, 255};
    });
    Bytes junkAfterTheStart = {0xFF, 0xD8, 0x00, 0x00};
    junkAfterTheStart.insert(junkAfterTheStart.end(), small.begin() + 2, small.end());
    const struct {
        const char* name;
        Bytes bytes;
        bool asksTheNext;
    } cases[] = {
        {"scans past the cap", pastTheScanCap.Ended(), false},
        {"a frame its bytes cannot fill", CraftedJpeg(16384, 8192, 3, true).Scan(3, 0, 0, 3000).Cut(), false},
        {"junk straight after its start", junkAfterTheStart, true},
    };
    for (const auto& c : cases) {
        bool asked = false;
        platform::TPixmapDecoders decoders;
        decoders.Register("next", [&asked](PixmapBytes) -> std::shared_ptr<TPixmap> {
            asked = true;
            return nullptr;
        });
        decoders.Register("FreeImage", platform::JudgeWithFreeImage);
        EXPECT_EQ(decoders.Decode(c.bytes), nullptr) << c.name;
        EXPECT_EQ(asked, c.asksTheNext) << c.name;
    }
}

}  // namespace
}  // namespace korvelle_test
