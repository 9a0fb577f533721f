#include "platform/jpeg_bounds.h"

#include <algorithm>

#include "platform/pixmap_decoders.h"

namespace platform {
namespace {

long long Blocks(const jpeg_component_info& component) {
    return static_cast<long long>(component.width_in_blocks) * component.height_in_blocks;
}

long long BlocksOfPicture(const jpeg_decompress_struct& info) {
    long long blocks = 0;
    for (int c = 0; c < info.num_components; ++c) blocks += Blocks(info.comp_info[c]);
    return blocks;
}

// What the scans of a picture may cost in all (see ScanCost). Every block may cost what a
// legitimate progression of few bytes does, and each byte of the scans pays for more: so
// a small file stays cheap however deep its scans go. No file may cost more than the
// richest legitimate progression of a picture at the pixel limit, and a small picture has
// the flat budget.
long long ScanCostBudget(const jpeg_decompress_struct& info, std::size_t scanBytes) {
    const long long paid = BlocksOfPicture(info) * kJpegCostOfAnyBlock +
                           static_cast<long long>(scanBytes) * kJpegCostAByteOfScansPays;
    return std::max(kJpegFlatScanCost, std::min(paid, kJpegMostScanCost));
}

// What a scan costs libjpeg for each block it covers, in coefficients passed over: a
// visit to every block, whatever its band; every coefficient of the band, on each of
// which arithmetic coding may spend a decision without a bit of data (the adaptive
// decisions of a block whose last coefficient is nonzero, say), and some thirty on a DC
// value coded for the first time; and an arithmetic refinement first walks each block
// back from the band's end to its last nonzero coefficient, however narrow the band. A
// sequential scan decodes every coefficient, whatever its header says of its band.
long long ScanCost(const jpeg_decompress_struct& info) {
    const long long perCoefficient = info.arith_code ? kJpegCostOfADecision : 1;
    if (!info.progressive_mode) return kJpegCostOfAScan + kJpegCostOfAPass * perCoefficient;
    long long cost = kJpegCostOfAScan + (info.Se - info.Ss + 1) * perCoefficient;
    if (info.Ss == 0 && info.Ah == 0) cost += kJpegCostOfFirstDcValues * perCoefficient;
    if (info.arith_code && info.Ss > 0 && info.Ah > 0) cost += info.Se;
    return cost;
}

}  // namespace

// Huffman-coded data spends at least one bit on each block's DC value, so scans whose
// bytes cannot hold that for the picture the frame claims are refused before libjpeg
// allocates for it: a few kilobytes would otherwise ask for the whole picture's
// coefficients, and be decoded as grey. Arithmetic coding spends next to nothing on a
// block like its neighbours (a flat 48 megapixel picture takes 208 bytes), so only a
// picture of several scans, whose coefficients libjpeg holds whole, is held to a rate:
// kJpegArithmeticBlocksPerByte, past what any picture with content comes to (a smooth sky
// with a sensor's faint noise, progressive, takes a byte for 6 or 7 blocks: refining the
// DC values alone costs a bit a block). A single scan holds a few rows of blocks at a time.
bool JpegBytesCanFill(jpeg_decompress_struct& info, std::size_t scanBytes) {
    const long long blocks = BlocksOfPicture(info);
    const auto bytes = static_cast<long long>(scanBytes);
    if (!info.arith_code) return blocks <= bytes * 8;
    return !jpeg_has_multiple_scans(&info) || blocks <= bytes * kJpegArithmeticBlocksPerByte;
}

// Each warning costs little, but what brings one on may be met once a block in every
// scan: a restart interval of one block whose markers are missing costs a resync a block,
// millions of them for a file of a few kilobytes. A damaged photo meets at most a few for
// each restart marker its scans hold, two bytes each: tens of thousands when a photo with
// a marker at every block loses a run of its data.
long long JpegWarningsAllowed(std::size_t scanBytes) { return 10000 + static_cast<long long>(scanBytes); }

JpegScanBudget::JpegScanBudget(const jpeg_decompress_struct& info, std::size_t scanBytes)
    : budget_(ScanCostBudget(info, scanBytes)) {
    for (auto& component : lowestCodedBit_) component.fill(kNothingCoded);
}

bool JpegScanBudget::Admits(const jpeg_decompress_struct& info) {
    if (info.input_scan_number == chargedScan_) return true;
    chargedScan_ = info.input_scan_number;
    ++scans_;
    for (int c = 0; c < info.comps_in_scan; ++c) cost_ += Blocks(*info.cur_comp_info[c]) * ScanCost(info);
    return CodesOnlyNewBits(info) && scans_ <= kJpegMaxScans && cost_ <= budget_;
}

// A progression codes each bit of a coefficient once: a first scan its high bits down to
// its Al, each refinement the one bit below. No encoder writes a scan that codes a bit
// again, and libjpeg would decode it at the cost of a visit to every block each time (it
// only warns of it), so such a scan ends the decode. A sequential scan codes its
// components whole.
bool JpegScanBudget::CodesOnlyNewBits(const jpeg_decompress_struct& info) {
    const bool sequential = !info.progressive_mode;
    const int first = sequential ? 0 : info.Ss;
    const int last = sequential ? DCTSIZE2 - 1 : info.Se;
    const bool refinement = !sequential && info.Ah != 0;
    const int al = sequential ? 0 : info.Al;
    if (first < 0 || last >= DCTSIZE2 || first > last) return false;
    for (int c = 0; c < info.comps_in_scan; ++c) {
        const int component = info.cur_comp_info[c]->component_index;
        if (component < 0 || component >= MAX_COMPONENTS) return false;
        auto& lowest = lowestCodedBit_[static_cast<std::size_t>(component)];
        for (int k = first; k <= last; ++k) {
            signed char& bit = lowest[static_cast<std::size_t>(k)];
            if (refinement ? al >= bit : bit != kNothingCoded) return false;
            bit = static_cast<signed char>(al);
        }
    }
    return true;
}

}  // namespace platform
