#pragma once
// Element-wise matrix comparison with a message that names the first element that differs.

#include <gtest/gtest.h>

#include <cmath>

#include "prismatek/core/matrix.h"

namespace prismatek::testing {

// Every element within `tolerance` of the wanted one (0: equal).
inline ::testing::AssertionResult SameMatrix(const TMatrix& got, const TMatrix& want, float tolerance = 0.0f) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (!(std::fabs(got.grid[i][j] - want.grid[i][j]) <= tolerance))
                return ::testing::AssertionFailure()
                       << "element [" << i << "][" << j << "] is " << got.grid[i][j] << ", not " << want.grid[i][j];
    return ::testing::AssertionSuccess();
}

}  // namespace prismatek::testing
