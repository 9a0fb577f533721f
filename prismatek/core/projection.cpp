/*
 * Builds perspective and orthographic projection matrices as plain arrays and extracts the six
 * view-volume planes from a projection and modelview pair. The two builders stand alone;
 * ExtractPlanes takes whatever matrices they or the caller give.
 */
#include "prismatek/core/projection.h"

#include <cmath>

namespace prismatek {

TMatrix16 IdentityMatrix16() {
    TMatrix16 m{};
    m[0] = m[5] = m[10] = m[15] = 1.0f;
    return m;
}

TMatrix16 PerspectiveFrustum(double left, double right, double bottom, double top, double near, double far) {
    // Example: near 1 and far 3 give m[10] = -4/2 = -2 and m[14] = -2*3*1/2 = -3, while m[11] = -1
    // copies -z into w for the divide.
    if (near <= 0.0 || far <= 0.0 || left == right || bottom == top || near == far) return IdentityMatrix16();
    TMatrix16 m{};
    m[0] = static_cast<float>(2.0 * near / (right - left));
    m[5] = static_cast<float>(2.0 * near / (top - bottom));
    m[8] = static_cast<float>((right + left) / (right - left));
    m[9] = static_cast<float>((top + bottom) / (top - bottom));
    m[10] = static_cast<float>(-(far + near) / (far - near));
    m[11] = -1.0f;
    m[14] = static_cast<float>(-2.0 * far * near / (far - near));
    return m;
}

TMatrix16 OrthographicBox(double left, double right, double bottom, double top, double near, double far) {
    // Unlike the perspective case, a near or far plane at or behind the eye is allowed here.
    if (left == right || bottom == top || near == far) return IdentityMatrix16();
    TMatrix16 m{};
    m[0] = static_cast<float>(2.0 / (right - left));
    m[5] = static_cast<float>(2.0 / (top - bottom));
    m[10] = static_cast<float>(-2.0 / (far - near));
    m[12] = static_cast<float>(-(right + left) / (right - left));
    m[13] = static_cast<float>(-(top + bottom) / (top - bottom));
    m[14] = static_cast<float>(-(far + near) / (far - near));
    m[15] = 1.0f;
    return m;
}

TPlanes ExtractPlanes(const TMatrix16& p, const TMatrix16& m) {
    TMatrix16 clip{};
    // clip = P x M: element (r, c) sums P's row r against M's column c, so a point goes through
    // the modelview first.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += m[4 * c + k] * p[4 * k + r];
            clip[4 * c + r] = sum;
        }
    auto row = [&](int i, int column) { return clip[4 * column + i]; };
    // Each plane is row 3 plus or minus another row: x, y and z between -w and w.
    constexpr struct {
        int other;
        float sign;
    } kPlanes[6] = {{0, -1}, {0, 1}, {1, 1}, {1, -1}, {2, -1}, {2, 1}};
    TPlanes planes{};
    for (int p_index = 0; p_index < 6; ++p_index) {
        auto& plane = planes[p_index];
        for (int column = 0; column < 4; ++column)
            plane[column] = row(3, column) + kPlanes[p_index].sign * row(kPlanes[p_index].other, column);
        // Dividing by the normal's length makes plane . (x, y, z, 1) a true distance.
        const float length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
        if (length > 0.0f)
            for (float& value : plane) value /= length;
    }
    return planes;
}

}  // namespace prismatek
