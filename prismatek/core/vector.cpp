/*
 * Out-of-line TVector work: length and in-place normalisation, a component-wise ordering, and the
 * yaw and pitch of a direction in degrees.
 */
#include "prismatek/core/vector.h"

#include <cmath>

#include "prismatek/core/degrees.h"

namespace prismatek {
namespace {

int CompareComponent(float a, float b) {
    // This compares differences rather than using a < b, so a NaN fails both tests and that
    // component counts as equal.
    if (a - b > 0.0f) return 1;
    if (b - a > 0.0f) return -1;
    return 0;
}

}  // namespace

float TVector::Length() const { return std::sqrt(SquaredLength()); }

void TVector::Normalize() {
    const float length = Length();
    if (length == 0.0f) return;
    const float inverse = 1.0f / length;
    x *= inverse;
    y *= inverse;
    z *= inverse;
}

// This normalises and then scales, so a zero vector stays zero whatever f is; the result is always
// 0.
float TVector::SetLength(float f) {
    Normalize();
    x *= f;
    y *= f;
    z *= f;
    return 0.0f;
}

int TVector::Compare(const TVector& other) const {
    if (int c = CompareComponent(x, other.x)) return c;
    if (int c = CompareComponent(y, other.y)) return c;
    return CompareComponent(z, other.z);
}

float TVector::VectorYaw(float x, float /*y*/, float z) { return DegATan2(-x, z); }

float TVector::VectorPitch(float x, float y, float z) {
    return SnapToZero(DegATan2(std::sqrt(x * x + z * z), y) - 90.0f);
}

}  // namespace prismatek
