#pragma once
// Trigonometry in degrees, the unit of every angle the engine takes or gives. The work is
// done in double and rounded once, so exact angles (0, 90, 180) land on exact values where
// the double result is exact.

#include <cmath>
#include <numbers>

namespace prismatek {

inline constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

inline float DegSin(float degrees) { return static_cast<float>(std::sin(degrees * kRadiansPerDegree)); }
inline float DegCos(float degrees) { return static_cast<float>(std::cos(degrees * kRadiansPerDegree)); }
inline float DegATan(float value) { return static_cast<float>(std::atan(value) / kRadiansPerDegree); }
inline float DegACos(float value) { return static_cast<float>(std::acos(value) / kRadiansPerDegree); }
// Four-quadrant arc tangent, -180 to 180; DegATan2(0, 0) is 0.
inline float DegATan2(float y, float x) { return static_cast<float>(std::atan2(y, x) / kRadiansPerDegree); }

// Angles read back from matrices carry rounding noise around zero; values within this
// band are reported as exactly 0.
inline constexpr float kAngleSnap = 0.0001f;
inline float SnapToZero(float value) { return (value >= -kAngleSnap && value <= kAngleSnap) ? 0.0f : value; }

}  // namespace prismatek
