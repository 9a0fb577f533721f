/*
 * Checks sweeping a sphere along a segment against a box from -1 to 1, a sphere of radius 1 at the
 * origin, a triangle, and a square of two triangles in the z = 0 plane. sweep chooses the
 * Collision method for a target and reports whether it stored a hit. Each case then reads the
 * record's time, normal, surface and index. Some tests carry one record across calls, so a later
 * target is weighed against the hit already held. update is tested on its own for what it accepts.
 */
#include <cmath>
#include <limits>

#include "prismatek/collision/library/collision.h"
#include "test_geometry.h"

namespace korvelle_test {
namespace {

using namespace prismatek::collision;

enum class Target { Box, Sphere, Triangle, Quad };

const Box kUnitBox({-1, -1, -1}, {1, 1, 1});
const Vector kTriangle[3] = {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}};  // front normal +z
// A square of two triangles sharing the diagonal from (-1, -1) to (1, 1), front normal +z.
const Vector kQuad[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};

bool sweep(Collision& record, Target target, const Line& line, float radius) {
    switch (target) {
    case Target::Box:
        return record.boxCollide(line, radius, kUnitBox);
    case Target::Sphere:
        return record.sphereCollide(line, radius, {0, 0, 0}, 1);
    case Target::Triangle:
        return record.triangleCollide(line, radius, kTriangle[0], kTriangle[1], kTriangle[2]);
    // The bitwise | runs both calls. With || a hit on the first triangle would skip the second,
    // which may hold an equal or earlier contact.
    case Target::Quad:  // both triangles are tried, as a mesh tries every triangle near the line
        return record.triangleCollide(line, radius, kQuad[0], kQuad[1], kQuad[2]) |
               record.triangleCollide(line, radius, kQuad[0], kQuad[2], kQuad[3]);
    }
    return false;
}

// Time 0 is at from and time 1 at to. For example, segment({0, 0, -10}, {0, 0, 10}) moves 20
// units, so the box face at z = -1 is met at 9 / 20 = 0.45.
Line segment(const Vector& from, const Vector& to) { return {from, to - from}; }

struct SweepCase {
    const char* name;
    Target target;
    Line line;
    float radius;
    bool hit;
    float time;
    Vector normal;
};

TEST(SweptSphere, WorkedHitsAndMisses) {
    // r2 and r3 are the diagonal components of the unit normal off a box edge and off a box
    // corner. Radius 1 meets the edge when the centre reaches 1 + r2 on x and y. That is 2 - r2 of
    // the 4 units each axis travels, so (2 - r2) / 4.
    const float r2 = 1 / std::sqrt(2.0f);
    const float r3 = 1 / std::sqrt(3.0f);
    // Sphere on a sphere: radii 0.5 + 1 meet at z = -1.5, after 8.5 of 20 units, so 0.425. At the
    // triangle's first edge the centre (0, -3 + 2t, 3 - 4t) lies 1 from the line y = -1, z = 0 at
    // t = 0.6. Just past the edge, y is 0.01 outside, so radius 0.5 touches at z = sqrt(0.25 -
    // 0.0001). The normal is that offset divided by 0.5.
    const SweepCase cases[] = {
        {"ray on the box's -z face", Target::Box, segment({0, 0, -10}, {0, 0, 10}), 0, true, 0.45f, {0, 0, -1}},
        {"ray from the box's centre", Target::Box, segment({0, 0, 0}, {0, 0, 10}), 0, false, 1, {}},
        {"sphere on a box edge", Target::Box, segment({3, 3, 0}, {-1, -1, 0}), 1, true,
         (2 - r2) / 4, {r2, r2, 0}},
        {"sphere on a box corner", Target::Box, segment({3, 3, 3}, {-1, -1, -1}), 1, true,
         (2 - r3) / 4, {r3, r3, r3}},
        {"sphere on a sphere", Target::Sphere, segment({0, 0, -10}, {0, 0, 10}), 0.5f, true, 0.425f, {0, 0, -1}},
        {"sphere passing a sphere", Target::Sphere, segment({0, 2, -10}, {0, 2, 10}), 0.5f, false, 1, {}},
        {"sphere on the triangle's face", Target::Triangle, segment({0, 0, 5}, {0, 0, -5}), 0.5f, true, 0.45f,
         {0, 0, 1}},
        {"sphere on the triangle's first edge", Target::Triangle, segment({0, -3, 3}, {0, -1, -1}), 1, true, 0.6f,
         {0, -0.8f, 0.6f}},
        {"sphere on the triangle's first corner", Target::Triangle, segment({-2, -2, 3}, {-2, -2, -3}), 1.5f, true,
         5.0f / 12, {-2.0f / 3, -2.0f / 3, 1.0f / 3}},
        {"sphere moving along the triangle's plane", Target::Triangle, segment({0, -3, 0.5f}, {0, 3, 0.5f}), 1,
         false, 1, {}},
        {"ray at the triangle's back", Target::Triangle, segment({0, 0, -5}, {0, 0, 5}), 0, false, 1, {}},
        {"ray just past the triangle's edge", Target::Triangle, segment({0, -1.01f, 5}, {0, -1.01f, -5}), 0,
         false, 1, {}},
        {"sphere just past the triangle's edge", Target::Triangle, segment({0, -1.01f, 5}, {0, -1.01f, -5}), 0.5f,
         true, (5 - std::sqrt(0.2499f)) / 10, {0, -0.02f, std::sqrt(0.2499f) / 0.5f}},
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.name);
        Collision record;
        EXPECT_EQ(sweep(record, c.target, c.line, c.radius), c.hit);
        if (c.hit) {
            EXPECT_NEAR(record.time, c.time, 1e-5f);
            ExpectNear(record.normal, c.normal);
        }
        // A miss leaves the fresh record's time of 1 and its zero normal, the state later tests
        // start from.
        if (!c.hit) {
            EXPECT_EQ(record.time, 1);
            EXPECT_EQ(record.normal, Vector());
        }
        // Calls on a single shape are expected to leave surface and index at 0.
        EXPECT_EQ(record.surface, 0);
        EXPECT_EQ(record.index, 0);
    }
}

// Borders shared by faces still hit, and the face reported is the one the -z motion crosses, with
// normal +z. The quad's plane is 5 of 10 units away, giving 0.5. The box top at z = 1 is 4 of 10
// away, giving 0.4.
TEST(SweptSphere, ARayOnTheBorderOfAFaceHitsIt) {
    const struct {
        const char* name;
        Target target;
        float x, y;  // where the ray along -z crosses the face
        float time;
    } cases[] = {
        {"the centre of a square of two triangles, on their shared edge", Target::Quad, 0, 0, 0.5f},
        {"elsewhere on the shared edge", Target::Quad, 0.5f, 0.5f, 0.5f},
        {"a corner both triangles share", Target::Quad, 1, 1, 0.5f},
        {"a corner of one triangle", Target::Quad, 1, -1, 0.5f},
        {"an outer edge", Target::Quad, 0, -1, 0.5f},
        {"the centre of a box face", Target::Box, 0, 0, 0.4f},
        {"a corner of a box face", Target::Box, 1, 1, 0.4f},
        {"the edge two box faces share", Target::Box, 1, 0, 0.4f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Collision record;
        EXPECT_TRUE(sweep(record, c.target, segment({c.x, c.y, 5}, {c.x, c.y, -5}), 0));
        EXPECT_FLOAT_EQ(record.time, c.time);
        EXPECT_EQ(record.normal, Vector(0, 0, 1));
    }
}

TEST(SweptSphere, ALineOfNoLengthHitsNothing) {
    const Line still{{0, 0, -3}, {0, 0, 0}};
    // Radius 5 at z = -3 already overlaps all three shapes, yet with no motion no hit is reported.
    for (Target target : {Target::Box, Target::Sphere, Target::Triangle}) {
        Collision record;
        EXPECT_FALSE(sweep(record, target, still, 5));
    }
}

TEST(SweptSphere, DegenerateShapesLeaveTheRecordFinite) {
    const Line line = segment({0.5f, 0.1f, 5}, {0.5f, 0.1f, -5});
    Collision record;
    // Two corners at one place, and three corners on a line.
    EXPECT_FALSE(record.triangleCollide(line, 1, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}));
    EXPECT_FALSE(record.triangleCollide(line, 1, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}));
    // A flat box still has faces with area; the ones without are passed over.
    EXPECT_TRUE(record.boxCollide(line, 0.5f, Box({-1, -1, 0}, {1, 1, 0})));
    EXPECT_TRUE(std::isfinite(record.time));
    ExpectNear(record.normal, {0, 0, 1});
    // A ray through the centre of a sphere of no size has no normal.
    Collision point;
    // With both radii 0 the contact point is the centre itself, which gives no direction, so the
    // time stays at the fresh record's 1.
    EXPECT_FALSE(point.sphereCollide(segment({0, 0, -1}, {0, 0, 1}), 0, {0, 0, 0}, 0));
    EXPECT_EQ(point.time, 1);
}

TEST(SweptSphere, UpdateKeepsTheEarliestHitMovingIntoItsSurface) {
    const Line line = segment({0, 0, -1}, {0, 0, 1});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The line moves +2 along z, so a normal faces the motion when its z is negative. (0, 0.6,
    // -0.8) gives -1.6 and is taken, while (0, 0, 1) and (1, 0, 0) are not. An equal time replaces
    // the held hit. Times before 0 are taken down to a margin that lies between 0.0004 and 0.0006.
    struct Offer {
        const char* name;
        float time;
        Vector normal;
        bool accepted;
    } offers[] = {
        {"later than the held hit", 0.6f, {0, 0, -1}, false},
        {"at the held time", 0.5f, {0, 0.6f, -0.8f}, true},
        {"earlier", 0.2f, {0, 0, -1}, true},
        {"moving away from the surface", 0.1f, {0, 0, 1}, false},
        {"moving along the surface", 0.1f, {1, 0, 0}, false},
        {"before the start, within the margin", -0.0004f, {0, 0, -1}, true},
        {"before the start, beyond the margin", -0.0006f, {0, 0, -1}, false},
        {"at a time that is not a number", nan, {0, 0, -1}, false},
        {"with a normal that is not a number", 0.1f, {0, nan, -1}, false},
    };
    for (const Offer& o : offers) {
        SCOPED_TRACE(o.name);
        Collision record;
        record.time = 0.5f;
        record.normal = {0, 0, -1};
        EXPECT_EQ(record.update(line, o.time, o.normal), o.accepted);
        EXPECT_EQ(record.time, o.accepted ? o.time : 0.5f);
        ExpectNear(record.normal, o.accepted ? o.normal : Vector(0, 0, -1));
    }
    Collision fresh;
    EXPECT_TRUE(fresh.update(line, 1, {0, 0, -1}));  // a fresh record takes the very end
}

// Every start already overlaps its target. The sphere start is 1.4 from the sphere's centre
// against radii totalling 0.5 + 1. The other two starts are 0.4 from the triangle's plane and from
// the box's -z face, against radius 0.5.
TEST(SweptSphere, ASphereOverlappingTheTargetAtTheStartPassesThrough) {
    Collision record;
    EXPECT_FALSE(sweep(record, Target::Sphere, segment({0, 0, -1.4f}, {0, 0, 5}), 0.5f));
    EXPECT_FALSE(sweep(record, Target::Triangle, segment({0, 0, 0.4f}, {0, 0, -5}), 0.5f));
    EXPECT_FALSE(sweep(record, Target::Box, segment({0, 0, -1.4f}, {0, 0, 5}), 0.5f));
}

// One record carries across the calls. Radius 0.4 meets the box at z = -1.4 after 8.6 of 20 units,
// giving 0.43, past the held 0.425, and is refused. Radius 0.5 meets z = -1.5 at exactly 0.425 and
// replaces the held hit.
TEST(SweptSphere, TheNextTargetMustBeReachedNoLaterThanTheHeldHit) {
    const Line line = segment({0, 0, -10}, {0, 0, 10});
    Collision record;
    ASSERT_TRUE(sweep(record, Target::Sphere, line, 0.5f));  // 0.425
    EXPECT_FALSE(sweep(record, Target::Box, line, 0.4f));     // 0.43
    EXPECT_FLOAT_EQ(record.time, 0.425f);
    EXPECT_TRUE(sweep(record, Target::Box, line, 0.5f));  // 0.425 again: the later test wins
}

TEST(SweptSphere, ABoxReportsTheHitItStoredBeforeAFaceItCannotReachInTime) {
    // A sphere resting a hair deep on the top face at its -x rim, leaving down and to the
    // right: the rim (tried with the -x face) takes a contact just before the start, and
    // the top face's plane, tried next, lies a rounding error later.
    Collision record;
    EXPECT_TRUE(record.boxCollide({{-0.9996f, 1.9995f, 0}, {2, -3, 0}}, 1, kUnitBox));
    // A negative time is a contact before the start, allowed only within update's small margin.
    EXPECT_LT(record.time, 0);
    ExpectNear(record.normal, {0, 1, 0}, 1e-3f);
}

}  // namespace
}  // namespace korvelle_test
