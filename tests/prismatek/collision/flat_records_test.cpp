/*
 * Checks the flat C handle functions of the collision library. Vector, matrix and transform
 * handles each keep their own copies, a new hit record starts with no hit, stored 4 × 4 world
 * grids are read mirrored in z, and the segment–triangle test reports front crossings with their
 * time and barycentric weights.
 */
#include "prismatek/collision/library/flat.h"
#include "test_geometry.h"

namespace korvelle_test {
namespace {

using namespace prismatek;
using collision::Vector;

TEST(FlatRecords, RecordsCopyValuesAndNeverReferToEachOther) {
    collision::Vector* x = C_CreateVecObject(1, 0, 0);
    collision::Vector* y = C_CreateVecObject(0, 1, 0);
    collision::Vector* z = C_CreateVecObject(0, 0, 1);
    collision::Matrix* mat = C_CreateMatrixObject(x, y, z);
    collision::Transform* tform = C_CreateTFormObject(mat, z);

    // Updating a vector changes only that handle. The matrix built from it keeps its old copy
    // until C_UpdateMatrixObject copies the axes again.
    C_UpdateVecObject(x, 7, 8, 9);
    EXPECT_EQ(C_VecX(x), 7);
    EXPECT_EQ(C_VecY(x), 8);
    EXPECT_EQ(C_VecZ(x), 9);
    EXPECT_EQ(mat->x_axis, Vector(1, 0, 0));
    C_UpdateMatrixObject(mat, x, y, z);
    EXPECT_EQ(mat->x_axis, Vector(7, 8, 9));
    // The transform likewise copied the matrix when it was made. It follows the matrix only after
    // C_UpdateTFormObject, which also replaces the translation (0, 0, 1) with (0, 1, 0).
    EXPECT_EQ(tform->matrix.x_axis, Vector(1, 0, 0));
    C_UpdateTFormObject(tform, mat, y);
    EXPECT_EQ(tform->matrix.x_axis, Vector(7, 8, 9));
    EXPECT_EQ(tform->translation, Vector(0, 1, 0));

    C_DeleteTFormObject(tform);
    C_DeleteMatrixObject(mat);
    for (collision::Vector* v : {x, y, z}) C_DeleteVecObject(v);
}

TEST(FlatRecords, ANewHitRecordHoldsNoHitAndLeavesTheResultsAlone) {
    const float time = C_CollisionTime();
    const float nx = C_CollisionNX();
    collision::Collision* coll = C_CreateCollisionObject();
    // A fresh record holds no hit. Making and freeing it leaves the global results untouched.
    EXPECT_EQ(coll->time, 1);
    EXPECT_EQ(coll->normal, Vector());
    EXPECT_EQ(coll->surface, 0);
    EXPECT_EQ(coll->index, 0);
    C_DeleteCollisionObject(coll);
    EXPECT_EQ(C_CollisionTime(), time);
    EXPECT_EQ(C_CollisionNX(), nx);
}

TEST(FlatRecords, StoredWorldMatricesAreMirroredInZ) {
    // grid[row][column] at 4 * row + column; axes in rows 0 to 2, translation in row 3.
    const float moved[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, -3, 1};
    const float turned[16] = {0.6f, 0, 0.8f, 0, 0, 1, 0, 0, -0.8f, 0, 0.6f, 0, 0, 0, 0, 1};
    collision::Transform tform;
    // The grid is mirrored on both sides by a flip of z. The translation's z is negated, as are
    // the z parts of the x and y axes and the x and y parts of the z axis, so −3 becomes 3.
    C_UpdateTFormFromGrid(&tform, moved);
    EXPECT_EQ(tform.matrix.x_axis, Vector(1, 0, 0));
    EXPECT_EQ(tform.matrix.z_axis, Vector(0, 0, 1));
    EXPECT_EQ(tform.translation, Vector(1, 2, 3));
    C_UpdateTFormFromGrid(&tform, turned);
    // The x row (0.6, 0, 0.8) becomes (0.6, 0, −0.8), and the z row (−0.8, 0, 0.6) becomes (0.8,
    // 0, 0.6).
    EXPECT_EQ(tform.matrix.x_axis, Vector(0.6f, 0, -0.8f));
    EXPECT_EQ(tform.matrix.y_axis, Vector(0, 1, 0));
    EXPECT_EQ(tform.matrix.z_axis, Vector(0.8f, 0, 0.6f));
}

TEST(FlatSegmentTriangle, CrossingsFromTheFrontWithBarycentricCoordinates) {
    const struct {
        const char* name;
        Vector p, q;
        int result;
        float t, u, v, w;
    } cases[] = {
        {"through the inside", {0.2f, 0.3f, 1}, {0.2f, 0.3f, -1}, 1, 0.5f, 0.5f, 0.2f, 0.3f},
        {"from behind", {0.2f, 0.3f, -1}, {0.2f, 0.3f, 1}, 0, 0, 0, 0, 0},
        {"ending on it", {0.2f, 0.3f, 1}, {0.2f, 0.3f, 0}, 1, 1, 0.5f, 0.2f, 0.3f},
        {"through a corner", {1, 0, 1}, {1, 0, -1}, 1, 0.5f, 0, 1, 0},
        {"short of it", {0.2f, 0.3f, 2}, {0.2f, 0.3f, 1}, 0, 0, 0, 0, 0},
        {"beside it", {0.8f, 0.8f, 1}, {0.8f, 0.8f, -1}, 0, 0, 0, 0, 0},
        {"along its plane", {-1, 0.5f, 0}, {2, 0.5f, 0}, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        float u = -1, v = -1, w = -1, t = -1;
        // The triangle (0,0,0), (1,0,0), (0,1,0) faces +z. Only segments crossing from the front
        // return 1. t is the fraction from p to q, and u, v, w weight the first, second and third
        // corners, so the point (0.2, 0.3) gives 0.5, 0.2, 0.3.
        ASSERT_EQ(C_IntersectSegmentTriangle(c.p.x, c.p.y, c.p.z, c.q.x, c.q.y, c.q.z, 0, 0, 0, 1, 0, 0, 0, 1, 0, &u,
                                             &v, &w, &t),
                  c.result);
        if (c.result == 1) {
            EXPECT_NEAR(t, c.t, 1e-6f);
            EXPECT_NEAR(u, c.u, 1e-6f);
            EXPECT_NEAR(v, c.v, 1e-6f);
            EXPECT_NEAR(w, c.w, 1e-6f);
        }
    }
    float u, v, w, t;
    // A triangle whose corners lie on one line is never crossed, even by a segment through its
    // corner.
    EXPECT_EQ(C_IntersectSegmentTriangle(0, 0, 1, 0, 0, -1, 0, 0, 0, 1, 0, 0, 2, 0, 0, &u, &v, &w, &t), 0);
}

}  // namespace
}  // namespace korvelle_test
