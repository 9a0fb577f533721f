#pragma once
// JPEGs written byte by byte, for the bounds libjpeg's decode keeps to: one quantisation
// table and, Huffman-coded, tables of one code each ("0"), so that entropy-coded data of
// zero bytes means the smallest thing a block can be. Arithmetic-coded data of zero bytes
// is decoded as a run of the likeliest decisions: blocks like their neighbours.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "support/pictures.h"

namespace korvelle_test {

enum class Coding { Huffman, Arithmetic };

class CraftedJpeg {
public:
    CraftedJpeg(int width, int height, int components, bool progressive, Coding coding = Coding::Huffman) {
        bytes_ = {0xFF, 0xD8};
        Bytes table = {0};
        table.resize(65, 1);
        Segment(0xDB, table);
        Bytes frame = {8, High(height), Low(height), High(width), Low(width), static_cast<std::uint8_t>(components)};
        for (int c = 1; c <= components; ++c) frame.insert(frame.end(), {static_cast<std::uint8_t>(c), 0x11, 0});
        const bool arithmetic = coding == Coding::Arithmetic;
        Segment(progressive ? (arithmetic ? 0xCA : 0xC2) : (arithmetic ? 0xC9 : 0xC0), frame);
        if (arithmetic) return;
        // The DC table's one code is a difference of 0; the AC table's an end of block, or in a
        // progressive scan a run of 16384 ends of block (its 14 extra bits 0).
        for (std::uint8_t table_class : {0x00, 0x10}) {
            Bytes huffman = {table_class, 1};
            huffman.resize(17, 0);
            huffman.push_back(table_class == 0 || !progressive ? 0x00 : 0xE0);
            Segment(0xC4, huffman);
        }
    }
    // A scan of the components 1 to `components`, coefficients ss to se, then its data: a
    // first scan down to bit al, or with ah, the refinement of bit al = ah - 1.
    CraftedJpeg& Scan(int components, int ss, int se, std::size_t dataBytes, int ah = 0, int al = 0) {
        return ScanFrom(1, components, ss, se, dataBytes, ah, al);
    }
    // The same of component `component` alone (numbered from 1).
    CraftedJpeg& ScanOf(int component, int ss, int se, std::size_t dataBytes, int ah = 0, int al = 0) {
        return ScanFrom(component, 1, ss, se, dataBytes, ah, al);
    }
    CraftedJpeg& Scans(int count, int components, int ss, int se, std::size_t dataBytes) {
        for (int i = 0; i < count; ++i) Scan(components, ss, se, dataBytes);
        return *this;
    }
    // Comments of `bytes` bytes in all (at least 4), here.
    CraftedJpeg& Comments(std::size_t bytes) {
        while (bytes > 0) {
            const std::size_t segment = std::min<std::size_t>(std::max<std::size_t>(bytes, 4), 65535 + 2);
            Segment(0xFE, Bytes(segment - 4, 0));
            bytes -= segment;
        }
        return *this;
    }
    Bytes Ended() const {
        Bytes ended = bytes_;
        ended.insert(ended.end(), {0xFF, 0xD9});
        return ended;
    }
    const Bytes& Cut() const { return bytes_; }

private:
    static std::uint8_t High(int v) { return static_cast<std::uint8_t>(v >> 8); }
    static std::uint8_t Low(int v) { return static_cast<std::uint8_t>(v); }
    CraftedJpeg& ScanFrom(int first, int count, int ss, int se, std::size_t dataBytes, int ah, int al) {
        Bytes scan = {static_cast<std::uint8_t>(count)};
        for (int c = first; c < first + count; ++c) scan.insert(scan.end(), {static_cast<std::uint8_t>(c), 0});
        for (int field : {ss, se, ah << 4 | al}) scan.push_back(static_cast<std::uint8_t>(field));
        Segment(0xDA, scan);
        bytes_.resize(bytes_.size() + dataBytes, 0);
        return *this;
    }
    void Segment(std::uint8_t marker, const Bytes& payload) {
        const std::size_t length = payload.size() + 2;
        bytes_.insert(bytes_.end(), {0xFF, marker, High(static_cast<int>(length)), Low(static_cast<int>(length))});
        bytes_.insert(bytes_.end(), payload.begin(), payload.end());
    }
    Bytes bytes_;
};

// The bytes of complete ends-of-block runs over `blocks`, 15 bits a run of 16384.
inline std::size_t EmptyScanBytes(long long blocks) {
    return static_cast<std::size_t>(((blocks + 16383) / 16384 * 15 + 7) / 8);
}

// An arithmetic-coded progressive picture whose DC scan holds `dcBytes` (zeros: blocks
// like their neighbours), then each component's AC coefficients, of no data.
inline Bytes EmptyArithmeticPicture(int width, int height, int components, std::size_t dcBytes = 0) {
    CraftedJpeg jpeg(width, height, components, true, Coding::Arithmetic);
    jpeg.Scan(components, 0, 0, dcBytes);
    for (int c = 1; c <= components; ++c) jpeg.ScanOf(c, 1, 63, 0);
    return jpeg.Ended();
}

// Up to `count` scans of one coefficient of the first component, each coding bits no scan
// before it coded, each with `dataBytes` of data: from the last coefficient down, its bits
// from 10 up in a first scan, then each lower bit in a refinement. The narrowest scans a
// legal progression can have, and the most of them.
inline CraftedJpeg& NarrowScans(CraftedJpeg& jpeg, long long count, std::size_t dataBytes) {
    for (int k = 63; k >= 1; --k) {
        for (int bit = 10; bit >= 0; --bit) {
            if (count-- <= 0) return jpeg;
            if (bit == 10) jpeg.ScanOf(1, k, k, dataBytes, 0, bit);
            else jpeg.ScanOf(1, k, k, dataBytes, bit + 1, bit);
        }
    }
    return jpeg;
}

}  // namespace korvelle_test
