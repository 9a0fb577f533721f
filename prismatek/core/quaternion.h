#pragma once
// TQuaternion: rotation quaternions for key-frame animation and model loading. Nothing
// makes quaternion objects; the class functions take the components as separate floats.

namespace prismatek {

class TMatrix;

class TQuaternion {
public:
    float w = 0.0f, x = 0.0f, y = 0.0f, z = 0.0f;

    // Writes the rotation into the upper 3x3 part of `mat` and 1 into grid[3][3]; the rest
    // of row 3 and column 3 keeps what it held. Elements within 0.0001 of zero become 0.
    static int QuatToMat(float w, float x, float y, float z, TMatrix& mat);
    // Pitch, yaw and roll (degrees) read from the same rotation matrix.
    static int QuatToEuler(float w, float x, float y, float z, float& pitch, float& yaw, float& roll);
    // Spherical interpolation from a to b by t along the shorter arc, into c (not normalised).
    // Answers 1 when a and b are taken as equal (c is then a), else 0.
    static int Slerp(float a0, float a1, float a2, float a3, float b0, float b1, float b2, float b3,
                     float& c0, float& c1, float& c2, float& c3, float t);
};

}  // namespace prismatek
