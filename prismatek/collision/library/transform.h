#pragma once
// Linear and affine maps of the collision library. A Matrix holds the images of the unit
// axes (M * v = x_axis * v.x + y_axis * v.y + z_axis * v.z); products apply their right
// operand first. Results are returned by value.

#include "prismatek/collision/library/geometry.h"

namespace prismatek::collision {

struct Matrix {
    Vector x_axis{1, 0, 0}, y_axis{0, 1, 0}, z_axis{0, 0, 1};

    Matrix() = default;
    Matrix(const Vector& x, const Vector& y, const Vector& z) : x_axis(x), y_axis(y), z_axis(z) {}

    Vector operator*(const Vector& v) const { return x_axis * v.x + y_axis * v.y + z_axis * v.z; }
    // (A * B) * v == A * (B * v).
    Matrix operator*(const Matrix& b) const { return {*this * b.x_axis, *this * b.y_axis, *this * b.z_axis}; }
    Matrix transposed() const;
    // The full inverse; a singular matrix gives non-finite axes.
    Matrix operator-() const;
};

// The affine map p -> matrix * p + translation.
struct Transform {
    Matrix matrix;
    Vector translation;

    Transform() = default;
    Transform(const Matrix& m, const Vector& t) : matrix(m), translation(t) {}

    Vector operator*(const Vector& p) const { return matrix * p + translation; }
    Line operator*(const Line& line) const;
    // The axis-aligned box around the eight mapped corners.
    Box operator*(const Box& box) const;
    // (T * U) * p == T * (U * p).
    Transform operator*(const Transform& u) const { return {matrix * u.matrix, *this * u.translation}; }
    // The full inverse.
    Transform operator-() const;
    // The inverse for orthonormal axes only: the matrix is transposed.
    Transform operator~() const;
};

// Quaternion: w the scalar part, then the vector part.
struct Quat {
    float w = 1;
    Vector vector;

    // The vector part's cross term runs from the argument to this quaternion:
    // a.vector * b.w + b.vector * a.w + b.vector x a.vector.
    Quat operator*(const Quat& b) const;
};

// Angles in radians.
Quat pitchQuat(float pitch);
Quat yawQuat(float yaw);
Quat rollQuat(float roll);
// Yaw, then pitch, then roll.
Quat rotationQuat(float pitch, float yaw, float roll);

}  // namespace prismatek::collision
