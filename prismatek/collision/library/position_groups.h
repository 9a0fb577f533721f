#pragma once
// Which stored vertex positions count as one place, so that the vertices there share a
// smooth normal. Two positions match when no coordinate differs by more than a millionth
// of a unit (absolute, not scaled), and matches chain: the groups are the connected sets
// of the matching relation. A plain tolerance comparison is not an ordering (a matches b
// and b matches c while a and c differ), so grouping by it would depend on insertion order.

#include <cstdint>
#include <span>
#include <vector>

#include "prismatek/collision/library/geometry.h"

namespace prismatek::collision {

inline constexpr float kPositionTolerance = 1e-6f;

// Coordinates within the tolerance; equal infinities match, a value that is not a number
// matches nothing.
inline bool CloseCoordinates(float a, float b) { return a == b || std::fabs(a - b) <= kPositionTolerance; }

// For each position, the index of the first position of its group.
std::vector<std::int32_t> GroupPositions(std::span<const Vector> positions);

}  // namespace prismatek::collision
