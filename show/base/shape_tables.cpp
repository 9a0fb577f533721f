/*
 * Copies one constant row per shape into the five parallel arrays of ShapeTables, so each shape's
 * name, batch limits and flags are kept together in a single row of the source.
 */
#include "show/base/shape_tables.h"

namespace korvelle {

namespace {

// One shape's entries across the five tables; allowed and tracked are 0 or 1 in every row.
struct ShapeRow {
    const char* name;
    int min, max, allowed, tracked;
};

// Shapes 13 and 15 carry the control character 0x10 in their names; neither is offered
// by the launcher, so it never shows.
constexpr std::array<ShapeRow, kShapeCount> kRows{{
    {"Unused", 0, 0, 0, 1},
    {"Circle", 7, 100, 1, 0},
    {"Tube - Vertical", 9, 45, 0, 0},
    {"Sprial - Vertical", 9, 45, 0, 0},
    {"Randomized Flats", 40, 200, 1, 0},
    {"Close Circle", 3, 25, 0, 0},
    {"Tube - H", 18, 54, 0, 0},
    {"Spiral - H", 18, 54, 1, 0},
    {"Wall", 4, 100, 0, 0},
    {"Spiral - Track", 24, 200, 1, 1},
    {"Tower - Track", 4, 40, 0, 1},
    {"Wall - Track", 4, 64, 1, 1},
    {"Waterfall - Track", 15, 100, 0, 1},
    {"Corner Cube -\x10 Front", 8, 100, 0, 0},
    {"Cube Rotating", 18, 149, 1, 0},
    {"Corner Cube -\x10 Back", 8, 100, 0, 0},
    {"Cube All Corners - Track", 18, 149, 1, 1},
    {"Crossed Walls", 7, 200, 0, 0},
}};

}  // namespace

ShapeTables BuildShapeTables() {
    ShapeTables tables;
    // kRows has exactly kShapeCount rows, so the index i is the shape number in every table.
    for (int i = 0; i < kShapeCount; ++i) {
        const ShapeRow& row = kRows[i];
        tables.ShapeNames[i] = row.name;
        tables.ShapeMin[i] = row.min;
        tables.ShapeMax[i] = row.max;
        tables.ShapeAllowed[i] = row.allowed;
        tables.ShapeTracked[i] = row.tracked;
    }
    return tables;
}

}  // namespace korvelle
