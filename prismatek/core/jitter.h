#pragma once
// The sub-pixel offsets of accumulation anti-aliasing: one fixed table per sample count,
// in pass order, in pixels.

#include <array>
#include <span>

namespace prismatek {

using TJitterOffset = std::array<float, 2>;  // (x, y)

// The table for 2, 3, 4, 5, 6, 8, 9, 12 or 16 samples; 1 sample gets the 2-sample table
// (one offset would only shift the picture). Empty for any other count.
std::span<const TJitterOffset> JitterTable(int samples);

}  // namespace prismatek
