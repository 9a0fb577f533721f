#pragma once
// Tests that build entities share one program-wide world; each test starts from an empty
// one and leaves it empty.

#include <gtest/gtest.h>

#include <cmath>

#include "prismatek/core/entity.h"
#include "prismatek/core/light.h"
#include "prismatek/core/matrix.h"

namespace prismatek::testing {

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(TEntity::entity_list.Empty()); }
    void TearDown() override {
        while (auto e = TEntity::entity_list.First()) e->FreeEntity();
        TEntity::hooks = {};
        TLight::light_no = 0;
        EXPECT_EQ(TLight::no_lights, 0);
        EXPECT_TRUE(TLight::light_list.Empty());
    }
};

struct Point {
    float x, y, z;
};

// The point (x, y, z) as the matrix moves it (row vector, translation in row 3).
inline Point Transform(const TMatrix& m, Point p) {
    const auto& g = m.grid;
    return {p.x * g[0][0] + p.y * g[1][0] + p.z * g[2][0] + g[3][0],
            p.x * g[0][1] + p.y * g[1][1] + p.z * g[2][1] + g[3][1],
            p.x * g[0][2] + p.y * g[1][2] + p.z * g[2][2] + g[3][2]};
}

inline void ExpectMatrixNear(const TMatrix& actual, const TMatrix& expected, float tolerance = 1e-4f) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(actual.grid[i][j], expected.grid[i][j], tolerance) << "element [" << i << "][" << j << "]";
}

}  // namespace prismatek::testing
