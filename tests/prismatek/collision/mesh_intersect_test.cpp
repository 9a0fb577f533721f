/*
 * Checks MeshCollider::intersects between meshes made by filling a Soup and calling build(). Each
 * single-triangle case is asked in both orders, so the answer must not depend on which mesh calls.
 * The Transform places the calling mesh in the other's space before testing. A forty-triangle pair
 * with one crossing at its far end shows contact is still found when most triangle pairs lie
 * apart.
 */
#include "prismatek/collision/library/mesh_collider.h"
#include "test_geometry.h"

namespace korvelle_test {
namespace {

using namespace prismatek::collision;

MeshCollider single(const Vector& a, const Vector& b, const Vector& c) {
    Soup soup;
    soup.add(a, b, c);
    return soup.build();
}

const Vector kA[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};  // in the plane z = 0

// The zero-area cases are segments. At (0.2, 0.2) the segment crosses z = 0 inside kA, since 0.2 +
// 0.2 is under 1. At (0.9, 0.9) the sum is 1.8, so it passes outside kA though still within its
// bounding box.
TEST(MeshIntersect, TellsWhetherATriangleOfEachMeshCross) {
    const MeshCollider a = single(kA[0], kA[1], kA[2]);
    const struct {
        const char* name;
        Vector b[3];
        bool touch;
    } cases[] = {
        {"crossing in different planes", {{0.2f, 0.2f, -1}, {0.2f, 0.2f, 1}, {0.3f, -1, 0}}, true},
        {"an edge ending on the triangle", {{0.2f, 0.2f, 0}, {0.2f, 0.2f, 1}, {0.3f, 0.2f, 1}}, true},
        {"corners meeting at one point", {{1, 0, 0}, {1, 0, 1}, {1, 1, 1}}, true},
        {"parallel above it", {{0, 0, 0.5f}, {1, 0, 0.5f}, {0, 1, 0.5f}}, false},
        {"in the same plane, overlapping", {{0.2f, 0.2f, 0}, {2, 0.2f, 0}, {0.2f, 2, 0}}, true},
        {"in the same plane, within its box but apart", {{1, 1, 0}, {0.6f, 1, 0}, {1, 0.6f, 0}}, false},
        {"of no area, within its box but apart", {{0.9f, 0.9f, -1}, {0.9f, 0.9f, -1}, {0.9f, 0.9f, 1}}, false},
        {"of no area, piercing it", {{0.2f, 0.2f, -1}, {0.2f, 0.2f, -1}, {0.2f, 0.2f, 1}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MeshCollider b = single(c.b[0], c.b[1], c.b[2]);
        EXPECT_EQ(a.intersects(b, Transform()), c.touch);
        EXPECT_EQ(b.intersects(a, Transform()), c.touch);
    }
}

TEST(MeshIntersect, PlacesThisMeshIntoTheOthersSpace) {
    const MeshCollider a = single(kA[0], kA[1], kA[2]);
    // This is the first case's crossing triangle shifted 5 in x, so only an offset of 5 brings kA
    // onto it.
    const MeshCollider b = single({5.2f, 0.2f, -1}, {5.2f, 0.2f, 1}, {5.3f, -1, 0});
    EXPECT_FALSE(a.intersects(b, Transform()));
    EXPECT_TRUE(a.intersects(b, Transform(Matrix(), {5, 0, 0})));
    EXPECT_FALSE(a.intersects(b, Transform(Matrix(), {50, 0, 0})));
}

TEST(MeshIntersect, WalksEveryPairOfNearbyLeaves) {
    // Many triangles in both meshes, touching only at the far end of each.
    Soup a_soup, b_soup;
    for (int i = 0; i < 40; ++i) {
        const auto x = static_cast<float>(i);
        a_soup.add({x, 0, 0}, {x + 0.5f, 0, 0}, {x, 0.5f, 0});
        b_soup.add({x, 5, 0}, {x + 0.5f, 5, 0}, {x, 5.5f, 0});
    }
    // Its vertical edge pierces z = 0 at (39.1, 0.1), inside a_soup's last triangle, since 0.1 +
    // 0.1 is under 0.5.
    b_soup.add({39.1f, 0.1f, -1}, {39.1f, 0.1f, 1}, {39.2f, -1, 0});
    EXPECT_TRUE(a_soup.build().intersects(b_soup.build(), Transform()));
}

}  // namespace
}  // namespace korvelle_test
