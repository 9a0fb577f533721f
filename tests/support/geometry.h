#pragma once
// Points and matrices as the engine tests compare them.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "prismatek/core/matrix.h"

namespace korvelle_test {

struct Point {
    float x = 0, y = 0, z = 0;

    float& operator[](int k) { return k == 0 ? x : k == 1 ? y : z; }
    float operator[](int k) const { return k == 0 ? x : k == 1 ? y : z; }
    bool operator==(const Point&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Point& p) {
    return out << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}

// The point as the matrix moves it (row vector, translation in row 3).
inline Point Transform(const prismatek::TMatrix& m, Point p) {
    const auto& g = m.grid;
    return {p.x * g[0][0] + p.y * g[1][0] + p.z * g[2][0] + g[3][0],
            p.x * g[0][1] + p.y * g[1][1] + p.z * g[2][1] + g[3][1],
            p.x * g[0][2] + p.y * g[1][2] + p.z * g[2][2] + g[3][2]};
}

inline ::testing::AssertionResult PointNear(const Point& got, const Point& want, float tolerance) {
    for (int k = 0; k < 3; ++k)
        if (!(std::fabs(got[k] - want[k]) <= tolerance))
            return ::testing::AssertionFailure() << got << " is not " << want;
    return ::testing::AssertionSuccess();
}

// Every element within `tolerance` of the wanted one (0: equal); the message names the
// first element that differs.
inline ::testing::AssertionResult SameMatrix(const prismatek::TMatrix& got, const prismatek::TMatrix& want,
                                             float tolerance = 0.0f) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (!(std::fabs(got.grid[i][j] - want.grid[i][j]) <= tolerance))
                return ::testing::AssertionFailure()
                       << "element [" << i << "][" << j << "] is " << got.grid[i][j] << ", not " << want.grid[i][j];
    return ::testing::AssertionSuccess();
}

}  // namespace korvelle_test
