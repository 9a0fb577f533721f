#pragma once
// TMatrix: the 4x4 float matrix of every world transform. grid[i][j] sits at float 4i+j,
// which is OpenGL's element of column i, row j, so Data() goes to glLoadMatrixf as it is.
// Rows 0 to 2 hold the images of the x, y and z axes and row 3 the translation; points
// transform as row vectors. Every product is taken on the right, the way the matching GL
// matrix call would apply it, and leaves column 3 alone.

namespace prismatek {

class TMatrix {
public:
    float grid[4][4] = {};  // a new matrix is all zeros, not the identity

    void LoadIdentity();
    TMatrix Copy() const { return *this; }
    void Overwrite(const TMatrix& other) { *this = other; }
    // The inverse of a rigid matrix (rotation and translation only); scale or shear in the
    // upper 3x3 part is transposed, not undone.
    TMatrix Inverse() const;
    // this = this x other: a point goes through `other` first.
    void Multiply(const TMatrix& other);
    void Translate(float x, float y, float z);
    void Scale(float x, float y, float z);
    // Yaw first, then pitch, then roll, each on the right.
    void Rotate(float pitch, float yaw, float roll);
    void RotatePitch(float angle);  // about x
    void RotateYaw(float angle);    // about y
    void RotateRoll(float angle);   // about z

    const float* Data() const { return &grid[0][0]; }
};

}  // namespace prismatek
