/*
 * Checks TDebug::DebugWorld, which writes seven count rows, 20 apart from y 120, for entities,
 * cameras, lights, pivots, meshes, sprites and bones. WorldLines builds the expected rows, and
 * WorldLayout draws into a fresh layout. Kinds follow the entity's type, not its class text, and
 * sprites also count among the meshes. The last test pins the FloatText and IntText number
 * formats.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "debug_fixture.h"
#include "prismatek/core/camera.h"
#include "prismatek/core/light.h"
#include "prismatek/core/pivot.h"
#include "prismatek/meshes/bone.h"
#include "prismatek/meshes/mesh.h"
#include "prismatek/meshes/sprite.h"

namespace korvelle_test {
namespace {

std::vector<TDebugLine> WorldLines(int entities, int cameras, int lights, int pivots, int meshes, int sprites,
                                   int bones) {
    return {
        {0, 120, "Entities: " + std::to_string(entities)}, {0, 140, "Cameras: " + std::to_string(cameras)},
        {0, 160, "Lights: " + std::to_string(lights)},     {0, 180, "Pivots: " + std::to_string(pivots)},
        {0, 200, "Meshes: " + std::to_string(meshes)},     {0, 220, "Sprites: " + std::to_string(sprites)},
        {0, 240, "Bones: " + std::to_string(bones)},
    };
}

std::vector<TDebugLine> WorldLayout() {
    TDebugLayout layout;
    TDebug::DebugWorld(layout);
    return layout.Lines();
}

TEST_F(DebugTest, DebugWorldOfAnEmptyWorldShowsSevenZeros) {
    EXPECT_EQ(WorldLayout(), WorldLines(0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(TDebug::DebugWorld(), 0);  // without a display it draws nothing and still answers
}

// The camera, the pivot, the mesh and two sprites make 5 entities; meshes read 3 because both
// sprites join the one mesh.
TEST_F(DebugTest, DebugWorldCountsKindsByTypeWithSpritesAmongTheMeshes) {
    auto camera = Camera();
    auto pivot = TPivot::CreatePivot(nullptr);
    TMesh::CreateMesh(pivot);
    TSprite::CreateSprite(nullptr);
    TSprite::CreateSprite(pivot);
    EXPECT_EQ(WorldLayout(), WorldLines(5, 1, 0, 1, 3, 2, 0));

    // A light and a bone join; a class text that says otherwise does not change a kind.
    TLight::CreateLight(1, nullptr);
    // The bone is put on the entity list by hand so that DebugWorld sees it.
    auto bone = platform::New<TBone>();
    bone->class_name = "Bone";
    bone->AddParent(pivot);
    bone->EntityListAdd(TEntity::entity_list);
    // Relabelling the pivot as "Mesh" leaves pivots at 1 and meshes at 3.
    pivot->class_name = "Mesh";
    EXPECT_EQ(WorldLayout(), WorldLines(7, 1, 1, 1, 3, 2, 1));
}

TEST_F(DebugTest, TheInspectorsOverlaysCountAsTwoMeshes) {
    auto pivot = TPivot::CreatePivot(nullptr);
    EXPECT_EQ(WorldLayout(), WorldLines(1, 0, 0, 1, 0, 0, 0));
    TDebugLayout ignored;
    // The first inspection adds two overlay meshes, raising entities from 1 to 3 and meshes from 0
    // to 2.
    TDebug::DebugEntity(pivot, nullptr, keys, ignored);
    EXPECT_EQ(WorldLayout(), WorldLines(3, 0, 0, 1, 2, 0, 0));
    TDebug::DebugEntity(pivot, nullptr, keys, ignored);  // made once, then kept
    EXPECT_EQ(WorldLayout(), WorldLines(3, 0, 0, 1, 2, 0, 0));
}

// Every case has nine significant digits, with the point and trailing zeros kept, and switches to
// an exponent for 1e10 and for 0.0001f, whose stored value prints as 9.99999975e-05.
TEST(DebugText, NumbersAreWrittenInTheirOneFormat) {
    const struct {
        float value;
        const char* text;
    } floats[] = {
        {1.0f, "1.00000000"},         {0.5f, "0.500000000"},     {-90.0f, "-90.0000000"},
        {0.1f, "0.100000001"},        {1e10f, "1.00000000e+10"}, {0.0001f, "9.99999975e-05"},
        {0.0f, "0.00000000"},         {123456789.0f, "123456792."},
        {std::numeric_limits<float>::infinity(), "inf"},
    };
    for (const auto& c : floats) EXPECT_EQ(FloatText(c.value), c.text) << c.value;
    // NaN is only checked to contain "nan", leaving its sign and spelling open.
    EXPECT_EQ(FloatText(std::nanf("")).find("nan") != std::string::npos, true);

    EXPECT_EQ(IntText(0), "0");
    EXPECT_EQ(IntText(-42), "-42");
    EXPECT_EQ(IntText(std::numeric_limits<int>::min()), "-2147483648");
}

}  // namespace
}  // namespace korvelle_test
