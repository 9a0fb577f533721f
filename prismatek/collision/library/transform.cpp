/*
 * Supplies the out-of-line parts of the matrix, affine-transform and quaternion maps declared in
 * the header: the matrix transpose and full inverse, mapping a line or a box, the two transform
 * inverses, the quaternion product and the single-axis rotations that combine into one rotation.
 * Each transform inverse takes the matrix inverse or transpose and maps the negated translation
 * through it, so the two differ only in how the matrix part is inverted.
 */
#include "prismatek/collision/library/transform.h"

namespace prismatek::collision {

Matrix Matrix::transposed() const {
    return {{x_axis.x, y_axis.x, z_axis.x}, {x_axis.y, y_axis.y, z_axis.y}, {x_axis.z, y_axis.z, z_axis.z}};
}

Matrix Matrix::operator-() const {
    const Vector& a = x_axis;
    const Vector& b = y_axis;
    const Vector& c = z_axis;
    // Cofactor expansion along the components of x_axis; the same bracketed minors reappear in the
    // first inverse axis below.
    const float det = a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) + a.z * (b.x * c.y - b.y * c.x);
    const float inv = 1 / det;
    // Each entry is a cofactor of the original matrix times 1/det, laid out as the adjugate, so M
    // * (-M) gives the identity.
    return {{(b.y * c.z - b.z * c.y) * inv, -(a.y * c.z - a.z * c.y) * inv, (a.y * b.z - a.z * b.y) * inv},
            {-(b.x * c.z - b.z * c.x) * inv, (a.x * c.z - a.z * c.x) * inv, -(a.x * b.z - a.z * b.x) * inv},
            {(b.x * c.y - b.y * c.x) * inv, -(a.x * c.y - a.y * c.x) * inv, (a.x * b.y - a.y * b.x) * inv}};
}

Line Transform::operator*(const Line& line) const {
    const Vector origin = *this * line.origin;
    // The direction is the difference of the two mapped end points, so the translation cancels and
    // only the matrix acts on it.
    return {origin, *this * (line.origin + line.direction) - origin};
}

Box Transform::operator*(const Box& box) const {
    const Vector first = *this * box.corner(0);
    // The box starts as the single mapped first corner and grows by the other seven, so the result
    // does not depend on any default box.
    Box result(first, first);
    for (int n = 1; n < 8; ++n) result.update(*this * box.corner(n));
    return result;
}

Transform Transform::operator-() const {
    // From q = M p + t follows p = M⁻¹ q − M⁻¹ t, hence the inverse matrix applied to the negated
    // translation.
    const Matrix n = -matrix;
    return {n, n * -translation};
}

Transform Transform::operator~() const {
    const Matrix n = matrix.transposed();
    return {n, n * -translation};
}

Quat Quat::operator*(const Quat& b) const {
    const Quat& a = *this;
    Quat q;
    q.w = a.w * b.w - (a.vector.x * b.vector.x + a.vector.y * b.vector.y + a.vector.z * b.vector.z);
    q.vector.x = a.vector.x * b.w + a.w * b.vector.x + (a.vector.z * b.vector.y - a.vector.y * b.vector.z);
    q.vector.y = a.vector.y * b.w + a.w * b.vector.y + (a.vector.x * b.vector.z - a.vector.z * b.vector.x);
    q.vector.z = a.vector.z * b.w + a.w * b.vector.z + (a.vector.y * b.vector.x - a.vector.x * b.vector.y);
    return q;
}

Quat pitchQuat(float pitch) {
    // Half angles, as a quaternion needs; pitch and roll use the negated angle while yaw does not,
    // and an angle of 0 gives the identity (w 1, vector zero).
    const float half = -0.5f * pitch;
    return {std::cos(half), {std::sin(half), 0, 0}};
}

Quat yawQuat(float yaw) {
    const float half = 0.5f * yaw;
    return {std::cos(half), {0, std::sin(half), 0}};
}

Quat rollQuat(float roll) {
    const float half = -0.5f * roll;
    return {std::cos(half), {0, 0, std::sin(half)}};
}

Quat rotationQuat(float pitch, float yaw, float roll) {
    return (yawQuat(yaw) * pitchQuat(pitch)) * rollQuat(roll);
}

}  // namespace prismatek::collision
