#pragma once
// TVector: a three-float vector. Operations that give a vector give a new one and leave the
// receiver alone; Normalize and SetLength work in place.

namespace prismatek {

class TVector {
public:
    float x = 0.0f, y = 0.0f, z = 0.0f;

    static TVector Create(float x, float y, float z) { return TVector{x, y, z}; }

    TVector Copy() const { return *this; }
    TVector Add(const TVector& v) const { return {x + v.x, y + v.y, z + v.z}; }
    TVector Subtract(const TVector& v) const { return {x - v.x, y - v.y, z - v.z}; }
    TVector Multiply(float f) const { return {x * f, y * f, z * f}; }
    TVector Divide(float f) const { return {x / f, y / f, z / f}; }
    float Dot(const TVector& v) const { return x * v.x + y * v.y + z * v.z; }
    TVector Cross(const TVector& v) const { return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x}; }
    float SquaredLength() const { return x * x + y * y + z * z; }
    float Length() const;
    // A zero vector has no direction: it stays as it is rather than turning into NaNs.
    void Normalize();
    float SetLength(float f);

    // Ordering by x, then y, then z: vectors with equal components compare equal (0).
    int Compare(const TVector& other) const;

    // Yaw and pitch in degrees of the direction (x, y, z): yaw 0 along +z, -90 along +x;
    // pitch -90 straight up, 0 level.
    static float VectorYaw(float x, float y, float z);
    static float VectorPitch(float x, float y, float z);
};

}  // namespace prismatek
