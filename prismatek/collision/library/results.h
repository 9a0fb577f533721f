#pragma once
// The program-wide result record behind the C_Collision... accessors. Only successful
// tests write it, so a miss leaves the last hit readable.

#include <cstdint>

#include "prismatek/collision/library/collision.h"

namespace prismatek::collision {

struct ResultRecord {
    Vector col_coords;
    Vector col_normal;
    float col_time = 0;
    std::int32_t col_surface = 0;
    std::int32_t col_index = 0;
    Vector col_pos;
};

ResultRecord& Results();

// Copies an accepted hit's normal, time, surface and index.
void RecordHit(const Collision& hit);

}  // namespace prismatek::collision
