#pragma once
// The five tables of the formations ("shapes"), indexed by shape number 0 to 17; 0 is no
// shape. The launcher offers a shape by its name and finds its number again by that name,
// so every name is unique.

#include <array>
#include <string>

namespace korvelle {

inline constexpr int kShapeCount = 18;

struct ShapeTables {
    std::array<std::string, kShapeCount> ShapeNames;
    std::array<int, kShapeCount> ShapeMin;      // fewest pictures a batch of the shape needs
    std::array<int, kShapeCount> ShapeMax;      // batch-size limit of generated sets
    std::array<int, kShapeCount> ShapeAllowed;  // 1: the launcher offers the shape
    std::array<int, kShapeCount> ShapeTracked;  // 1: the camera follows a path to its end
};

ShapeTables BuildShapeTables();

}  // namespace korvelle
