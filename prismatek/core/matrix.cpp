#include "prismatek/core/matrix.h"

#include "prismatek/core/degrees.h"

namespace prismatek {
namespace {

// Turns rows a and b (first three elements) by the angle: a' = c*a + s*b, b' = c*b - s*a.
// All three axis rotations are this step on a different pair of rows.
void TurnRows(float (&a)[4], float (&b)[4], float angle) {
    const float c = DegCos(angle);
    const float s = DegSin(angle);
    for (int j = 0; j < 3; ++j) {
        const float oldA = a[j];
        const float oldB = b[j];
        a[j] = c * oldA + s * oldB;
        b[j] = c * oldB - s * oldA;
    }
}

}  // namespace

void TMatrix::LoadIdentity() {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) grid[i][j] = (i == j) ? 1.0f : 0.0f;
}

TMatrix TMatrix::Inverse() const {
    TMatrix result;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) result.grid[i][j] = grid[j][i];
    result.grid[3][3] = 1.0f;
    const float tx = grid[3][0], ty = grid[3][1], tz = grid[3][2];
    for (int j = 0; j < 3; ++j) result.grid[3][j] = -(grid[j][0] * tx + grid[j][1] * ty + grid[j][2] * tz);
    return result;
}

void TMatrix::Multiply(const TMatrix& other) {
    const TMatrix old = *this;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            grid[i][j] = other.grid[i][0] * old.grid[0][j] + other.grid[i][1] * old.grid[1][j] +
                         other.grid[i][2] * old.grid[2][j] + other.grid[i][3] * old.grid[3][j];
}

void TMatrix::Translate(float x, float y, float z) {
    for (int j = 0; j < 3; ++j) grid[3][j] += x * grid[0][j] + y * grid[1][j] + z * grid[2][j];
}

void TMatrix::Scale(float x, float y, float z) {
    const float factor[3] = {x, y, z};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) grid[i][j] *= factor[i];
}

void TMatrix::Rotate(float pitch, float yaw, float roll) {
    RotateYaw(yaw);
    RotatePitch(pitch);
    RotateRoll(roll);
}

void TMatrix::RotatePitch(float angle) { TurnRows(grid[1], grid[2], angle); }
// The yaw turns row 0 by -s*row2 and row 2 by +s*row0: the same step with the rows swapped.
void TMatrix::RotateYaw(float angle) { TurnRows(grid[2], grid[0], angle); }
void TMatrix::RotateRoll(float angle) { TurnRows(grid[0], grid[1], angle); }

}  // namespace prismatek
