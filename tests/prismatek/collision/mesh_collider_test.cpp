/*
 * Checks the bounding-volume tree that MeshCollider builds over a triangle soup, and its queries.
 * A build splits any node of more than sixteen triangles in half along its longest axis, keeps
 * equal centres in input order, and drops triangles that name vertices outside the mesh. The
 * hand-over tests feed surfaces through the C functions, which number vertices across the whole
 * mesh, before C_CreateColTree builds the tree. collide takes a line, a sphere radius, a placing
 * transform and a record that it overwrites only with an earlier hit. The last test checks collide
 * against a scan of every triangle.
 */
#include <cmath>
#include <random>

#include "prismatek/collision/library/flat.h"
#include "test_geometry.h"

namespace korvelle_test {
namespace {

using namespace prismatek;
using namespace prismatek::collision;

std::vector<std::int32_t> indices(std::int32_t first, std::int32_t last) {
    std::vector<std::int32_t> list;
    for (std::int32_t i = first; i <= last; ++i) list.push_back(i);
    return list;
}

// Small triangles along x, one a unit apart.
Soup row(int count) {
    Soup soup;
    for (int i = 0; i < count; ++i) {
        const auto x = static_cast<float>(i);
        // Triangle i spans x from i to i + 0.5, so a row's box runs to count − 0.5 in x.
        soup.add({x, 0, 0}, {x + 0.5f, 0, 0}, {x, 0.5f, 0});
    }
    return soup;
}

TEST(MeshTree, LeavesHoldAtMostSixteenTrianglesAndSplitInHalf) {
    const MeshCollider sixteen = row(16).build();
    ASSERT_EQ(sixteen.leaves().size(), 1u);
    EXPECT_EQ(sixteen.leaves()[0], sixteen.tree());
    EXPECT_EQ(sixteen.tree()->triangles, indices(0, 15));

    const MeshCollider seventeen = row(17).build();
    // Seventeen triangles split into a left half of 17 / 2 = 8, rounded down, and a right half of
    // 9.
    ASSERT_EQ(seventeen.leaves().size(), 2u);
    EXPECT_EQ(seventeen.tree()->left.get(), seventeen.leaves()[0]);
    EXPECT_EQ(seventeen.leaves()[0]->triangles, indices(0, 7));
    EXPECT_EQ(seventeen.leaves()[1]->triangles, indices(8, 16));
    // A node's box holds every corner below it, not only the centres.
    EXPECT_EQ(seventeen.tree()->box.min, Vector(0, 0, 0));
    EXPECT_EQ(seventeen.tree()->box.max, Vector(16.5f, 0.5f, 0));
}

TEST(MeshTree, SplitsOnTheLongestAxisPreferringYThenZ) {
    // Seventeen triangles whose order differs on each axis, so the left half tells the axis.
    const auto build = [](Vector spacing) {
        Soup soup;
        // Every axis gains the same 0.01 from the corners, so equal spacings still tie.
        const float s = 0.01f;
        for (int i = 0; i < 17; ++i) {
            const Vector p(static_cast<float>(i) * spacing.x, static_cast<float>(16 - i) * spacing.y,
                           static_cast<float>(5 * i % 17) * spacing.z);
            soup.add(p + Vector(s, 0, 0), p + Vector(0, s, 0), p + Vector(0, 0, s));
        }
        return soup.build();
    };
    const std::vector<std::int32_t> left_by_x = indices(0, 7);
    const std::vector<std::int32_t> left_by_y = {16, 15, 14, 13, 12, 11, 10, 9};
    // Sorting by z puts first the i whose 5i mod 17 is 0 to 7.
    const std::vector<std::int32_t> left_by_z = {0, 7, 14, 4, 11, 1, 8, 15};
    const struct {
        const char* name;
        Vector spacing;
        std::vector<std::int32_t> left;
    } cases[] = {
        {"all extents equal", {1, 1, 1}, left_by_y},
        {"y and z longest", {0.5f, 1, 1}, left_by_y},
        {"x and z longest", {1, 0.5f, 1}, left_by_z},
        {"x longest", {1, 0.5f, 0.5f}, left_by_x},
    };
    // Ties go to y before z, and to either before x, so x wins only when it is strictly longest.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MeshCollider tree = build(c.spacing);
        ASSERT_EQ(tree.leaves().size(), 2u);
        EXPECT_EQ(tree.leaves()[0]->triangles, c.left);
    }
}

TEST(MeshTree, TrianglesWithEqualCentresKeepTheirOrder) {
    Soup soup;
    for (int i = 0; i < 20; ++i) soup.add({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    const MeshCollider tree = soup.build();
    ASSERT_EQ(tree.leaves().size(), 2u);
    EXPECT_EQ(tree.leaves()[0]->triangles, indices(0, 9));
    EXPECT_EQ(tree.leaves()[1]->triangles, indices(10, 19));
}

TEST(MeshTree, ANoTriangleMeshIsOneEmptyLeafThatNothingHits) {
    const MeshCollider tree = Soup().build();
    ASSERT_EQ(tree.leaves().size(), 1u);
    EXPECT_TRUE(tree.tree()->triangles.empty());
    Collision record;
    // With no triangles the query misses and the record keeps time 1.
    EXPECT_FALSE(tree.collide({{0, 0, -5}, {0, 0, 10}}, 100, Transform(), &record));
    EXPECT_EQ(record.time, 1);
}

TEST(MeshTree, TrianglesNamingVerticesOutsideTheMeshAreLeftOut) {
    Soup soup = row(3);
    // row(3) has 9 vertices, so neither 9 nor −1 names a vertex. Only triangle 0 survives, and it
    // keeps its index.
    soup.triangles[1].verts[2] = 9;
    soup.triangles[2].verts[0] = -1;
    const MeshCollider tree = soup.build();
    ASSERT_EQ(tree.triangles().size(), 1u);
    EXPECT_EQ(tree.triangles()[0].index, 0);
}

TEST(MeshHandOver, StoredSurfacesArriveAsTheyWereAddedWithIndicesCountedAcrossTheMesh) {
    StoredSurface first;
    for (int i = 0; i < 4; ++i) first.addVertex(static_cast<float>(i), 0, 1);
    first.addTriangle(0, 1, 2);
    StoredSurface second;
    second.addVertex(1, 2, 3);
    second.addVertex(4, 5, 6);
    second.addVertex(7, 8, 9);
    second.addTriangle(2, 0, 1);

    MeshInfo* info = C_NewMeshInfo();
    // Surface numbers come from the caller, not from the order of calls.
    C_AddStoredSurface(info, 0, 0, nullptr, nullptr, 1);  // an empty surface uses up number 1
    C_AddStoredSurface(info, first.triangleCount(), first.vertexCount(), first.tris.data(), first.coords.data(), 2);
    C_AddStoredSurface(info, second.triangleCount(), second.vertexCount(), second.tris.data(),
                       second.coords.data(), 3);
    // Vertices are appended surface by surface, 0 + 4 + 3 = 7, with the second surface's (1, 2, 3)
    // at slot 4.
    ASSERT_EQ(info->vertices.size(), 7u);
    EXPECT_EQ(info->vertices[4].z, 3);
    EXPECT_EQ(info->vertices[6].x, 7);
    ASSERT_EQ(info->triangles.size(), 2u);
    const MeshCollider::Triangle& tri = info->triangles[1];
    EXPECT_EQ(tri.surface, 3);
    EXPECT_EQ(tri.index, 0);
    // The index counts within the surface, while the corners shift by the 4 vertices before it:
    // (2, 0, 1) becomes (6, 4, 5).
    EXPECT_EQ(std::vector<std::int32_t>(tri.verts, tri.verts + 3), (std::vector<std::int32_t>{6, 4, 5}));
    C_DeleteMeshInfo(info);
}

TEST(MeshHandOver, AHitOnALaterSurfaceReportsItsOwnNumberAndIndex) {
    // The first surface fills every 16-bit index, so the second lies past them.
    StoredSurface far;
    // 65536 vertices fill every 16-bit index, so the target's vertices start at 65536 and need a
    // wider index.
    for (int i = 0; i < 65536; ++i) far.addVertex(100, 100, static_cast<float>(i));
    far.addTriangle(65533, 65534, 65535);
    StoredSurface target;
    target.addVertex(-1, -1, 0);
    target.addVertex(0, 1, 0);
    target.addVertex(1, -1, 0);
    target.addTriangle(0, 2, 1);  // faces away from the ray
    target.addTriangle(0, 1, 2);  // clockwise as seen from -z: faces the ray

    MeshInfo* info = C_NewMeshInfo();
    C_AddStoredSurface(info, far.triangleCount(), far.vertexCount(), far.tris.data(), far.coords.data(), 1);
    C_AddStoredSurface(info, target.triangleCount(), target.vertexCount(), target.tris.data(),
                       target.coords.data(), 2);
    MeshCollider* tree = C_CreateColTree(info);
    C_DeleteMeshInfo(info);

    Collision record;
    // Only the second target triangle faces the ray. The hit, 5 of the ray's 10 units in, reports
    // surface 2 and index 1 within that surface.
    EXPECT_TRUE(tree->collide({{0, 0, -5}, {0, 0, 10}}, 0, Transform(), &record));
    EXPECT_FLOAT_EQ(record.time, 0.5f);
    ExpectNear(record.normal, {0, 0, -1});
    EXPECT_EQ(record.surface, 2);
    EXPECT_EQ(record.index, 1);
    C_DeleteColTree(tree);
    C_DeleteColTree(nullptr);
    C_DeleteMeshInfo(nullptr);
}

TEST(MeshHandOver, TrianglesNamingVerticesOutsideTheirSurfaceAreLeftOut) {
    const std::uint16_t tris[] = {0, 1, 3, 0, 1, 2};
    const float coords[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    MeshInfo* info = C_NewMeshInfo();
    // The first triangle names vertex 3 of a three-vertex surface and is dropped. The kept one
    // still reports its own index 1.
    C_AddSurface(info, 2, 3, tris, coords, 1);
    ASSERT_EQ(info->triangles.size(), 1u);
    EXPECT_EQ(info->triangles[0].index, 1);
    C_DeleteMeshInfo(info);
}

const Vector kFront[3] = {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}};  // faces +z

TEST(MeshQuery, HitsTheMeshWhereItsTransformPlacesIt) {
    Soup soup;
    soup.add(kFront[0], kFront[1], kFront[2]);
    const MeshCollider tree = soup.build();
    // Scaled by 2 and moved, the triangle spans x from 1 to 5 at z = 5. A line down x = 0 misses
    // it, and one down x = 3 meets it halfway.
    const Transform placed(Matrix({2, 0, 0}, {0, 2, 0}, {0, 0, 2}), {3, 0, 5});
    Collision record;
    EXPECT_FALSE(tree.collide({{0, 0, 10}, {0, 0, -10}}, 0, placed, &record));  // passes beside it
    EXPECT_TRUE(tree.collide({{3, 0, 10}, {0, 0, -10}}, 0, placed, &record));
    EXPECT_FLOAT_EQ(record.time, 0.5f);
    ExpectNear(record.normal, {0, 0, 1});
    EXPECT_EQ(record.surface, 1);
}

TEST(MeshQuery, OfEqualHitsTheLastTestedWinsAndAnEarlierHeldHitStays) {
    Soup soup;
    soup.add(kFront[0], kFront[1], kFront[2]);
    soup.add(kFront[0], kFront[1], kFront[2]);
    const MeshCollider tree = soup.build();
    const Line ray{{0, 0, 5}, {0, 0, -10}};

    Collision record;
    EXPECT_TRUE(tree.collide(ray, 0, Transform(), &record));
    // Both triangles are met at the same time, and the later one, index 1, is kept.
    EXPECT_EQ(record.index, 1);

    Collision held;
    held.time = 0.1f;
    held.surface = 7;
    held.index = 3;
    // The held hit at 0.1 comes before 0.5, so the query reports no hit and leaves surface and
    // index as they were.
    EXPECT_FALSE(tree.collide(ray, 0, Transform(), &held));
    EXPECT_EQ(held.surface, 7);
    EXPECT_EQ(held.index, 3);
}

TEST(MeshQuery, AQueryBoxThatOnlyTouchesATriangleStillTestsIt) {
    Soup soup;
    soup.add(kFront[0], kFront[1], kFront[2]);
    Collision record;
    // The line ends at z = 1, where a sphere of radius 1 just touches the plane z = 0, so the hit
    // lands at time 1.
    EXPECT_TRUE(soup.build().collide({{0, 0, 3}, {0, 0, -2}}, 1, Transform(), &record));
    EXPECT_EQ(record.time, 1);
}

// Rotation about z, then y, by the given radians.
Matrix turn(float about_z, float about_y) {
    const float cz = std::cos(about_z), sz = std::sin(about_z);
    const float cy = std::cos(about_y), sy = std::sin(about_y);
    const Matrix rz({cz, sz, 0}, {-sz, cz, 0}, {0, 0, 1});
    const Matrix ry({cy, 0, -sy}, {0, 1, 0}, {sy, 0, cy});
    // With the right operand applied first, the turn about z comes before the turn about y.
    return ry * rz;
}

TEST(MeshQuery, FindsTheSameEarliestHitAsAScanOfEveryTriangle) {
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<float> place(-5, 5), spread(-1.5f, 1.5f), angle(-3, 3), scale(0.5f, 2),
        reach(-9, 9), radius(0, 1);
    int hits = 0;
    for (int mesh = 0; mesh < 12; ++mesh) {
        Soup soup;
        // Counts run from 40 to 370, all above sixteen, so every tree splits, and the larger ones
        // split into more levels.
        const int count = 40 + 30 * mesh;
        for (int i = 0; i < count; ++i) {
            const Vector centre(place(rng), place(rng), place(rng));
            soup.add(centre + Vector(spread(rng), spread(rng), spread(rng)),
                     centre + Vector(spread(rng), spread(rng), spread(rng)),
                     centre + Vector(spread(rng), spread(rng), spread(rng)));
        }
        const MeshCollider tree = soup.build();
        const float s = scale(rng);
        const Matrix axes = turn(angle(rng), angle(rng));
        // The z axis gets its own scale, so the placement is generally not uniform.
        const Transform tform(Matrix(axes.x_axis * s, axes.y_axis * s, axes.z_axis * scale(rng)),
                              {place(rng), place(rng), place(rng)});
        for (int q = 0; q < 60; ++q) {
            const Vector from(reach(rng), reach(rng), reach(rng));
            const Line line{from, Vector(reach(rng), reach(rng), reach(rng)) - from};
            const float r = q % 3 == 0 ? 0 : radius(rng);

            Collision by_tree;
            const bool tree_hit = tree.collide(line, r, tform, &by_tree);
            Collision by_scan;
            bool scan_hit = false;
            for (const auto& tri : tree.triangles()) {
                const auto corner = [&](int k) {
                    const auto& v = tree.vertices()[static_cast<std::size_t>(tri.verts[k])];
                    // The scan places corners in the world itself, because triangleCollide takes
                    // world corners where collide takes the transform.
                    return tform * Vector(v.x, v.y, v.z);
                };
                if (by_scan.triangleCollide(line, r, corner(0), corner(1), corner(2))) scan_hit = true;
            }
            SCOPED_TRACE(testing::Message() << "mesh " << mesh << " query " << q);
            ASSERT_EQ(tree_hit, scan_hit);
            // The times must match exactly, not merely closely.
            ASSERT_EQ(by_tree.time, by_scan.time);
            hits += tree_hit ? 1 : 0;
        }
    }
    EXPECT_GT(hits, 100);  // the sample must exercise hits, not only misses
}

}  // namespace
}  // namespace korvelle_test
