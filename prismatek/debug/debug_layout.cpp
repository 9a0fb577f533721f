#include "prismatek/debug/debug_layout.h"

#include <cstdio>
#include <utility>

#include "prismatek/core/flint2d.h"

namespace prismatek {

void TDebugLayout::Add(int x, int y, std::string text) { lines_.push_back({x, y, std::move(text)}); }

void TDebugLayout::Draw() const {
    for (const TDebugLine& line : lines_) TFlint2D::Text(line.x, line.y, line.text);
}

std::string IntText(int value) { return std::to_string(value); }

std::string FloatText(float value) {
    // The longest result, "-1.00000000e+38" or "-nan", fits with room to spare.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%#.9g", static_cast<double>(value));
    return buffer;
}

}  // namespace prismatek
