#pragma once
// What a JPEG may cost libjpeg (the bounds pixmap_decoders.h names), told from its frame,
// the bytes of its scans and each scan as libjpeg starts it. In libjpeg's own terms, for
// the platform's JPEG decoding alone.

// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <array>

namespace platform {

// Whether the bytes of a file's scans can hold the picture its frame claims, told once
// the header is read and before libjpeg allocates for the picture.
bool JpegBytesCanFill(jpeg_decompress_struct& info, std::size_t scanBytes);

// A warning libjpeg may meet for each byte of the scans, past a number any file may meet.
long long JpegWarningsAllowed(std::size_t scanBytes);

// Charges a decode's scans as libjpeg starts them. Set up once the header is read; it holds
// nothing to free, so a decode may jump out past it.
class JpegScanBudget {
public:
    JpegScanBudget(const jpeg_decompress_struct& info, std::size_t scanBytes);
    // Asked whenever libjpeg's progress monitor is, and so before a scan's first row of
    // blocks: a new scan is checked and charged. False when the scan codes a bit of a
    // coefficient that an earlier scan coded, or the scans pass their count or their cost:
    // the decode must end there.
    bool Admits(const jpeg_decompress_struct& info);

private:
    bool CodesOnlyNewBits(const jpeg_decompress_struct& info);

    static constexpr signed char kNothingCoded = 127;
    long long budget_;
    long long cost_ = 0;
    long long scans_ = 0;
    int chargedScan_ = 0;
    // For each component and coefficient, the lowest bit the scans so far have coded.
    std::array<std::array<signed char, DCTSIZE2>, MAX_COMPONENTS> lowestCodedBit_;
};

}  // namespace platform
