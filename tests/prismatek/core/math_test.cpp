/*
 * Checks the math helpers on their own: TMatrix layout, rotations, products and inverse; TVector
 * arithmetic, ordering and direction angles; quaternion conversion and slerp; and UpdateValue
 * stepping. Two local builders make an identity matrix and a matrix from rows. SameMatrix and
 * Transform from the geometry support compare matrices and apply a matrix to a point. The
 * translation tests show row 3 of the grid holding a matrix's translation, which is why Translate
 * and Inverse are read at grid[3][0].
 */
#include <gtest/gtest.h>

#include "prismatek/core/matrix.h"
#include "prismatek/core/quaternion.h"
#include "prismatek/core/utility.h"
#include "prismatek/core/vector.h"
#include "support/engine_test.h"
#include "support/geometry.h"

namespace korvelle_test {
namespace {

// LoadIdentity is needed because a new TMatrix is all zeros, as the first test shows.
TMatrix Identity() {
    TMatrix m;
    m.LoadIdentity();
    return m;
}

// Fills grid[i][j] row by row from the lists. Any element not listed keeps the zero a new matrix
// starts with.
TMatrix FromRows(std::initializer_list<std::initializer_list<float>> rows) {
    TMatrix m;
    int i = 0;
    for (const auto& row : rows) {
        int j = 0;
        for (float v : row) m.grid[i][j++] = v;
        ++i;
    }
    return m;
}

TEST(TMatrix, NewIsAllZerosAndMapsEveryPointToTheOrigin) {
    TMatrix m;
    for (const auto& row : m.grid)
        for (float v : row) EXPECT_EQ(v, 0.0f);
    const Point p = Transform(m, {3, -4, 5});
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_EQ(p.z, 0.0f);
}

// Data() exposes the grid flat in row order, so grid[3][0] is element 4*3+0 = 12 and grid[1][2] is
// element 4*1+2 = 6.
TEST(TMatrix, ElementIJIsStoredAtFourIPlusJ) {
    TMatrix m;
    m.grid[3][0] = 7.0f;
    m.grid[1][2] = 5.0f;
    EXPECT_EQ(m.Data()[12], 7.0f);
    EXPECT_EQ(m.Data()[6], 5.0f);
}

// Exact equality is used, so a zero angle must not leave rounding error such as a cosine just
// under 1.
TEST(TMatrix, RotateByZeroLeavesTheIdentityExactly) {
    TMatrix m = Identity();
    m.Rotate(0, 0, 0);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(m.grid[i][j], i == j ? 1.0f : 0.0f);
}

// The single-axis rotations by 90 degrees on the identity, as glRotatef would leave them.
TEST(TMatrix, AxisRotationsMatchGLRotate) {
    // Each case holds a pointer to one single-axis member, so the same identity-then-rotate steps
    // run for all three. The tolerance covers cos 90 not being exactly 0 in float.
    struct Case {
        const char* name;
        void (TMatrix::*rotate)(float);
        TMatrix expected;
    };
    const Case cases[] = {
        {"pitch", &TMatrix::RotatePitch, FromRows({{1, 0, 0, 0}, {0, 0, 1, 0}, {0, -1, 0, 0}, {0, 0, 0, 1}})},
        {"yaw", &TMatrix::RotateYaw, FromRows({{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}})},
        {"roll", &TMatrix::RotateRoll, FromRows({{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TMatrix m = Identity();
        (m.*c.rotate)(90.0f);
        EXPECT_TRUE(SameMatrix(m, c.expected, 1e-6f));
    }
}

TEST(TMatrix, RotateAppliesYawThenPitchThenRoll) {
    // The z axis pitched by 90 points down (0, -1, 0) and the yaw then leaves it there;
    // the other order would turn it to +x first.
    TMatrix m = Identity();
    m.Rotate(90, 90, 0);
    EXPECT_NEAR(m.grid[2][0], 0, 1e-6);
    EXPECT_NEAR(m.grid[2][1], -1, 1e-6);
    EXPECT_NEAR(m.grid[2][2], 0, 1e-6);
    // The x axis is untouched by the pitch and yawed to (0, 0, -1).
    EXPECT_NEAR(m.grid[0][2], -1, 1e-6);
}

// move.Multiply(grow) applies grow to a point first, so (1, 0, 0) is scaled to 2 and then moved to
// 3. The second product shows that column 3 of the result comes out as 0, 0, 0, 1 whatever the
// other matrix holds there.
TEST(TMatrix, MultiplyAppliesTheOtherMatrixFirstAndKeepsColumnThree) {
    TMatrix move = Identity();
    move.Translate(1, 0, 0);
    TMatrix grow = Identity();
    grow.Scale(2, 2, 2);

    TMatrix m = move;
    m.Multiply(grow);
    const Point p = Transform(m, {1, 0, 0});
    EXPECT_FLOAT_EQ(p.x, 3.0f);  // scaled to 2 first, then moved by 1

    TMatrix odd = Identity();
    odd.grid[0][3] = 9.0f;
    odd.grid[3][3] = 4.0f;
    m.Multiply(odd);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m.grid[i][3], 0.0f);
    EXPECT_EQ(m.grid[3][3], 1.0f);
}

// Translate and Scale act in the matrix's own frame. After a 90 degree yaw, a move of 2 along z
// lands on world x, so row 3 reads 2, 0. Scaling x by 3 stretches row 0, which the yaw turned to
// (0, 0, -1), into (0, 0, -3).
TEST(TMatrix, TranslateAndScaleFollowTheMatrixAxes) {
    TMatrix m = Identity();
    m.RotateYaw(90);
    m.Translate(0, 0, 2);  // along the turned z axis, which is world +x
    m.Scale(3, 1, 1);
    EXPECT_NEAR(m.grid[3][0], 2, 1e-6);
    EXPECT_NEAR(m.grid[3][2], 0, 1e-6);
    EXPECT_NEAR(m.grid[0][2], -3, 1e-6);
    EXPECT_EQ(m.grid[3][3], 1.0f);
}

// Inverse is exact only for rotation plus translation. A move by 5 inverts to -5, and a rigid
// matrix times its inverse gives the identity within 1e-5. A scale of 2, however, keeps 2 on the
// diagonal.
TEST(TMatrix, InverseUndoesRigidMatricesOnly) {
    TMatrix moved = Identity();
    moved.Translate(5, 0, 0);
    EXPECT_FLOAT_EQ(moved.Inverse().grid[3][0], -5.0f);

    TMatrix rigid = Identity();
    rigid.Translate(1, 2, 3);
    rigid.Rotate(30, 40, 50);
    TMatrix product = rigid;
    product.Multiply(rigid.Inverse());
    EXPECT_TRUE(SameMatrix(product, Identity(), 1e-5f));

    TMatrix scaled = Identity();
    scaled.Scale(2, 2, 2);
    EXPECT_FLOAT_EQ(scaled.Inverse().grid[0][0], 2.0f);  // transposed, not inverted
    EXPECT_EQ(moved.grid[3][0], 5.0f);                    // the receiver is unchanged
}

// Each operation returns a new vector and leaves a unchanged. (1,2,3) x (4,5,6) = (2*6-3*5,
// 3*4-1*6, 1*5-2*4) = (-3, 6, -3), and the dot product is 4+10+18 = 32.
TEST(TVector, ArithmeticGivesNewVectors) {
    const TVector a = TVector::Create(1, 2, 3);
    const TVector b = TVector::Create(4, 5, 6);
    const TVector cross = a.Cross(b);
    EXPECT_EQ(cross.x, -3.0f);
    EXPECT_EQ(cross.y, 6.0f);
    EXPECT_EQ(cross.z, -3.0f);
    EXPECT_EQ(a.Dot(b), 32.0f);
    EXPECT_EQ(a.Add(b).z, 9.0f);
    EXPECT_EQ(a.Subtract(b).x, -3.0f);
    EXPECT_EQ(a.Divide(2).y, 1.0f);
    EXPECT_EQ(a.Multiply(2).z, 6.0f);
    EXPECT_EQ(a.x, 1.0f);
    EXPECT_EQ(TVector::Create(3, 4, 0).Length(), 5.0f);
}

// SetLength rescales to the requested length, so (0,3,4) of length 5 set to 10 becomes (0,6,8);
// here it returns 0. A zero vector has no direction, so Normalize and SetLength both leave it at
// zero instead of dividing by its length.
TEST(TVector, NormalizeAndSetLengthLeaveAZeroVectorZero) {
    TVector v = TVector::Create(0, 3, 4);
    EXPECT_EQ(v.SetLength(10), 0.0f);
    EXPECT_FLOAT_EQ(v.y, 6.0f);
    EXPECT_FLOAT_EQ(v.z, 8.0f);

    TVector zero;
    zero.Normalize();
    zero.SetLength(2);
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);
    EXPECT_EQ(zero.z, 0.0f);
}

// Compare returns 1, -1 or 0 and decides on the first component that differs, so an x of 1 beats
// (0, 5, 5) whatever follows.
TEST(TVector, CompareOrdersByXThenYThenZ) {
    struct Case {
        TVector a, b;
        int expected;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 5, 5}, 1},
        {{0, 5, 5}, {1, 0, 0}, -1},
        {{1, 2, 3}, {1, 2, 4}, -1},
        {{1, 3, 0}, {1, 2, 9}, 1},
        {{1, 2, 3}, {1, 2, 3}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.a.Compare(c.b), c.expected);
}

// Angles are in degrees, with +z straight ahead at 0, 0. A direction along +x gives yaw -90, and a
// direction up along +y gives pitch -90, so positive axes map to negative angles.
TEST(TVector, DirectionAngles) {
    struct Case {
        float x, y, z;
        float yaw, pitch;
    };
    const Case cases[] = {
        {0, 0, 1, 0, 0},
        {1, 0, 0, -90, 0},
        {0, 1, 0, 0, -90},
        {0, -1, 0, 0, 90},
        {0, 1, 1, 0, -45},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(TVector::VectorYaw(c.x, c.y, c.z), c.yaw, 1e-4);
        EXPECT_NEAR(TVector::VectorPitch(c.x, c.y, c.z), c.pitch, 1e-4);
    }
    // A nearly level direction reads as exactly level.
    EXPECT_EQ(TVector::VectorPitch(1, 0.0000008f, 0), 0.0f);
}

// QuatToMat takes w first. For (1, 0, 0, 0) it writes the identity into the upper 3x3 and 1 into
// grid[3][3], leaving the other row 3 elements as they were.
TEST(TQuaternion, QuatToMatWritesTheRotationAndSnapsTinyElements) {
    TMatrix m;
    m.grid[3][0] = 7.0f;  // outside the rotation: kept
    TQuaternion::QuatToMat(1, 0, 0, 0, m);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(m.grid[i][j], i == j ? 1.0f : 0.0f);
    EXPECT_EQ(m.grid[3][3], 1.0f);
    EXPECT_EQ(m.grid[3][0], 7.0f);

    // A rotation of 0.005 degrees leaves off-diagonal elements below 0.0001.
    TQuaternion::QuatToMat(1, 0, 0.00004f, 0, m);
    EXPECT_EQ(m.grid[0][2], 0.0f);
    EXPECT_EQ(m.grid[2][0], 0.0f);
}

// Quaternions are given as w, x, y, z, and h = sqrt(0.5) makes a 90 degree turn about one axis.
// The expected values show a turn about y read as yaw -90, about x as pitch +90, and about z as
// roll -90.
TEST(TQuaternion, QuatToEulerReadsTheSingleAxisTurns) {
    const float h = std::sqrt(0.5f);
    struct Case {
        float w, x, y, z;
        float pitch, yaw, roll;
    };
    const Case cases[] = {
        {1, 0, 0, 0, 0, 0, 0},
        {h, 0, h, 0, 0, -90, 0},
        {h, h, 0, 0, 90, 0, 0},
        {h, 0, 0, h, 0, 0, -90},
    };
    for (const auto& c : cases) {
        float pitch, yaw, roll;
        TQuaternion::QuatToEuler(c.w, c.x, c.y, c.z, pitch, yaw, roll);
        EXPECT_NEAR(pitch, c.pitch, 1e-3);
        EXPECT_NEAR(yaw, c.yaw, 1e-3);
        EXPECT_NEAR(roll, c.roll, 1e-3);
    }
}

// Slerp writes the four output floats and returns 1 in the nearly-equal case, where it gives a
// even at t = 1; the other cases return 0. Halfway along a 90 degree turn about y is 45 degrees,
// so the result is cos 22.5 and sin 22.5. Opposite quaternions are the same rotation, so b is
// negated first, which here makes it equal to a.
TEST(TQuaternion, Slerp) {
    const float h = std::sqrt(0.5f);
    struct Case {
        const char* name;
        float a[4], b[4], t;
        float c[4];
        int result;
    };
    const float c225 = std::cos(22.5f * 3.14159265f / 180.0f), s225 = std::sin(22.5f * 3.14159265f / 180.0f);
    const Case cases[] = {
        {"t = 0 gives a", {1, 0, 0, 0}, {h, 0, h, 0}, 0.0f, {1, 0, 0, 0}, 0},
        {"halfway along 90 degrees", {1, 0, 0, 0}, {h, 0, h, 0}, 0.5f, {c225, 0, s225, 0}, 0},
        {"nearly equal gives a", {1, 0, 0, 0}, {0.9995f, 0.0005f, 0, 0}, 1.0f, {1, 0, 0, 0}, 1},
        {"opposite takes -b, which is a", {h, 0, h, 0}, {-h, 0, -h, 0}, 0.7f, {h, 0, h, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        float out[4];
        const int result = TQuaternion::Slerp(c.a[0], c.a[1], c.a[2], c.a[3], c.b[0], c.b[1], c.b[2], c.b[3], out[0],
                                              out[1], out[2], out[3], c.t);
        EXPECT_EQ(result, c.result);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(out[k], c.c[k], 1e-5);
    }
}

// UpdateValue moves the current value by the given fraction of the gap to the target. From 0
// towards 10 by 0.25 gives 2.5, and a fraction of 1 lands exactly on the target.
TEST(TUtility, UpdateValueStepsTowardsTheTarget) {
    EXPECT_FLOAT_EQ(TUtility::UpdateValue(0, 10, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(TUtility::UpdateValue(10, 0, 1.0f), 0.0f);
}

}  // namespace
}  // namespace korvelle_test
