/*
 * Reads one display's figure from a query, -1 outside its range, and clamps 64-bit byte counts
 * into 0 to 2147483647.
 */
#include "vramsize/vramsize.h"

#include <algorithm>

namespace korvelle {

std::int32_t MACOS_GetVramSize(TVramQuery& query, int index) {
    std::vector<std::int32_t> values;
    const int count = query.vramSize(values);
    // Checking values.size() as well as count keeps a query that reports more displays than it
    // filled from reading past the vector.
    if (index < 0 || index >= count || static_cast<std::size_t>(index) >= values.size()) return -1;
    return values[static_cast<std::size_t>(index)];
}

std::int32_t GetVramSize(TVramQuery& query, int index) { return MACOS_GetVramSize(query, index); }

std::int32_t SaturateVramFigure(std::int64_t bytes) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(bytes, 0, kMaxVramFigure));
}

}  // namespace korvelle
