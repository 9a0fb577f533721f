#include "prismatek/core/quaternion.h"

#include <cmath>

#include "prismatek/core/degrees.h"
#include "prismatek/core/matrix.h"

namespace prismatek {
namespace {

// The rotation part of the quaternion, laid out in matrix rows as the entity matrices use.
void WriteRotation(float w, float x, float y, float z, TMatrix& mat) {
    const float xx = x * x, yy = y * y, zz = z * z;
    const float xy = x * y, xz = x * z, yz = y * z;
    const float wx = w * x, wy = w * y, wz = w * z;
    auto& g = mat.grid;
    g[0][0] = 1 - 2 * (yy + zz); g[0][1] = 2 * (xy - wz);     g[0][2] = 2 * (xz + wy);
    g[1][0] = 2 * (xy + wz);     g[1][1] = 1 - 2 * (xx + zz); g[1][2] = 2 * (yz - wx);
    g[2][0] = 2 * (xz - wy);     g[2][1] = 2 * (yz + wx);     g[2][2] = 1 - 2 * (xx + yy);
    g[3][3] = 1.0f;
}

// Clears elements strictly inside (-0.0001, 0.0001), so a pure rotation reads back clean.
void SnapTinyElements(TMatrix& mat) {
    for (auto& row : mat.grid)
        for (float& v : row)
            if (v > -kAngleSnap && v < kAngleSnap) v = 0.0f;
}

}  // namespace

int TQuaternion::QuatToMat(float w, float x, float y, float z, TMatrix& mat) {
    WriteRotation(w, x, y, z, mat);
    SnapTinyElements(mat);
    return 0;
}

int TQuaternion::QuatToEuler(float w, float x, float y, float z, float& pitch, float& yaw, float& roll) {
    TMatrix m;
    WriteRotation(w, x, y, z, m);
    SnapTinyElements(m);
    const auto& g = m.grid;
    pitch = DegATan2(g[2][1], std::sqrt(g[2][0] * g[2][0] + g[2][2] * g[2][2]));
    yaw = DegATan2(g[2][0], g[2][2]);
    roll = DegATan2(g[0][1], g[1][1]);
    return 0;
}

int TQuaternion::Slerp(float a0, float a1, float a2, float a3, float b0, float b1, float b2, float b3,
                       float& c0, float& c1, float& c2, float& c3, float t) {
    if (std::fabs(a0 - b0) < 0.001f && std::fabs(a1 - b1) < 0.001f && std::fabs(a2 - b2) < 0.001f &&
        std::fabs(a3 - b3) < 0.001f) {
        c0 = a0, c1 = a1, c2 = a2, c3 = a3;
        return 1;
    }
    float cosom = a0 * b0 + a1 * b1 + a2 * b2 + a3 * b3;
    if (cosom <= 0.0f) {  // take the shorter arc, towards -b
        cosom = -cosom;
        b0 = -b0, b1 = -b1, b2 = -b2, b3 = -b3;
    }
    float scale0 = 1.0f - t;
    float scale1 = t;
    // Only here is cosom below 1 by a margin, so the arc cosine and the division are safe.
    if (1.0f - cosom > 0.0001f) {
        const float omega = DegACos(cosom);
        const float sinom = DegSin(omega);
        scale0 = DegSin((1.0f - t) * omega) / sinom;
        scale1 = DegSin(t * omega) / sinom;
    }
    c0 = scale0 * a0 + scale1 * b0;
    c1 = scale0 * a1 + scale1 * b1;
    c2 = scale0 * a2 + scale1 * b2;
    c3 = scale0 * a3 + scale1 * b3;
    return 0;
}

}  // namespace prismatek
