// The commands that do more or less than hand their arguments to the operation of the same
// name, one row each, plus the answer of every kind of command to a Null object. The plain
// forwarding commands are exercised by the sample's smoke run.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <type_traits>

#include "prismatek/commands/prismatek.h"
#include "prismatek/core/render_fixture.h"
#include "support/case_names.h"

namespace korvelle_test {
namespace {

// The commands that answer Null where the others of their kind answer 0.
static_assert(std::is_same_v<decltype(AddMesh(nullptr, nullptr)), std::nullptr_t>);
static_assert(std::is_same_v<decltype(FlipMesh(nullptr)), std::nullptr_t>);
static_assert(std::is_same_v<decltype(PaintMesh(nullptr, nullptr)), std::nullptr_t>);
static_assert(std::is_same_v<decltype(FitMesh(nullptr, 0, 0, 0, 0, 0, 0, 0)), std::nullptr_t>);
static_assert(std::is_same_v<decltype(ScaleMesh(nullptr, 0, 0, 0)), std::nullptr_t>);
static_assert(std::is_same_v<decltype(RotateMesh(nullptr, 0, 0, 0)), std::nullptr_t>);
static_assert(std::is_same_v<decltype(PositionMesh(nullptr, 0, 0, 0)), std::nullptr_t>);
static_assert(std::is_same_v<decltype(FreeTexture(nullptr)), std::nullptr_t>);
// The command answers int, while the camera's own EntityInView gives a float reach between 0 and
// 1.
static_assert(std::is_same_v<decltype(EntityInView(nullptr, nullptr)), int>);

// PrintTo shows only the name, since gtest would otherwise print the std::function as raw bytes.
struct ExceptionCase {
    const char* name;
    std::function<void()> check;
};
void PrintTo(const ExceptionCase& c, std::ostream* os) { *os << c.name; }

// An 800 x 600 display without GL; the textures go with the world.
class CommandExceptions : public RenderTest, public ::testing::WithParamInterface<ExceptionCase> {
protected:
    // The world is cleared after each case, so the next case starts without the entities and
    // textures this one made. The later checks rely on this when they expect lists to be empty.
    void TearDown() override {
        ClearWorld(1, 1, 1);
        RenderTest::TearDown();
    }
};

// A camera at `x` on the x axis looking along +z, its view saved as a rendered frame saves it.
TCameraPtr ViewingCamera(float x) {
    auto camera = CreateCamera(nullptr);
    PositionEntity(camera, x, 0, 0, 1);
    RenderWorld();
    return camera;
}

float BrushRed(const TEntityPtr& entity) { return GetEntityBrush(entity)->red; }

void ProjectedReadsTheLastProjectionOfAnyCamera() {
    EXPECT_EQ(ProjectedX(), 0.0f);  // nothing projected yet
    auto centred = ViewingCamera(0);
    // On the 800 x 600 display, a point straight ahead of the centred camera projects to the
    // centre, (400, 300). The reading before any projection is 0.
    CameraProject(centred, 0, 0, 10);
    EXPECT_FLOAT_EQ(ProjectedX(), 400.0f);
    EXPECT_FLOAT_EQ(ProjectedY(), 300.0f);
    const float depth = ProjectedZ();
    EXPECT_GT(depth, 0.0f);
    EXPECT_LT(depth, 1.0f);

    auto left = ViewingCamera(-2);  // sees the same point right of its centre
    // This projection replaces the readings left by the first camera, so the readers hold the
    // latest result whichever camera made it.
    CameraProject(left, 0, 0, 10);
    EXPECT_GT(ProjectedX(), 400.0f);
    EXPECT_FLOAT_EQ(ProjectedY(), 300.0f);

    const float x = ProjectedX();  // only a projection moves what the readers answer
    CameraZoom(centred, 2);
    RenderWorld();
    EXPECT_FLOAT_EQ(ProjectedX(), x);
}

void EntityInViewTakesTheEntityFirstAndCountsAnyReach() {
    auto camera = ViewingCamera(0);
    auto ahead = CreateCube(nullptr);
    PositionEntity(ahead, 0, 0, 10, 1);
    auto behind = CreateCube(nullptr);
    PositionEntity(behind, 0, 0, -10, 1);
    auto grazing = CreateCube(nullptr);  // its centre behind the near plane, a corner past it
    PositionEntity(grazing, 0, 0, 0, 1);
    // The grazing cube is only partly in view. The command below must still answer 1 for it, with
    // the entity passed before the camera.
    const float reach = camera->EntityInView(grazing);
    ASSERT_GT(reach, 0.0f);
    ASSERT_LT(reach, 1.0f);

    EXPECT_EQ(EntityInView(ahead, camera), 1);
    EXPECT_EQ(EntityInView(behind, camera), 0);
    EXPECT_EQ(EntityInView(grazing, camera), 1);
}

void EntityTextureAndPaintEntityServeMeshesOnly() {
    auto texture = CreateTexture(4, 4, 1, 1);
    // CreateBrush(51, 0, 0) gives red 51 / 255 = 0.2, the value read back from each drawn entity's
    // brush.
    auto brush = CreateBrush(51, 0, 0);
    const TEntityPtr drawn[] = {CreateCube(nullptr), CreateSprite(nullptr)};
    for (const auto& entity : drawn) {
        SCOPED_TRACE(EntityClass(entity));
        // The last argument, 2, is the brush slot the texture is then read back from.
        EXPECT_EQ(EntityTexture(entity, texture, 0, 2), 0);
        EXPECT_EQ(GetBrushTexture(GetEntityBrush(entity), 2), texture);
        EXPECT_EQ(PaintEntity(entity, brush), 0);
        EXPECT_FLOAT_EQ(BrushRed(entity), 0.2f);
    }
    const TEntityPtr undrawn[] = {CreatePivot(nullptr), CreateCamera(nullptr), CreateLight(1, nullptr)};
    for (const auto& entity : undrawn) {
        SCOPED_TRACE(EntityClass(entity));
        EXPECT_EQ(EntityTexture(entity, texture, 0, 0), 0);
        EXPECT_EQ(PaintEntity(entity, brush), 0);
        EXPECT_EQ(GetBrushTexture(GetEntityBrush(entity), 0), nullptr);
        // Pivots, cameras and lights keep their brush's default red of 1 and an empty slot 0, even
        // though both commands still answer 0.
        EXPECT_FLOAT_EQ(BrushRed(entity), 1.0f);
    }
}

void TextureCreatorsAlwaysMakeANewTexture() {
    auto first = CreateTexture(8, 8, 1, 1);
    auto second = CreateTexture(8, 8, 1, 1);
    ASSERT_NE(first, nullptr);
    // Equal arguments do not return a shared texture: two calls give two distinct objects, both
    // listed.
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->IsListed());
    EXPECT_TRUE(second->IsListed());
    EXPECT_EQ(TextureWidth(second), 8);
    // A file that cannot be loaded answers Null, not an empty texture.
    EXPECT_EQ(LoadTexture("no such picture.png", 1), nullptr);
    EXPECT_EQ(LoadAnimTexture("no such picture.png", 1, 4, 4, 0, 2), nullptr);
}

// Each command that answers Null still makes its change.
void NullAnsweringCommandsStillAct() {
    struct Edit {
        const char* name;
        std::function<void(const TMeshPtr& cube, const TSurfacePtr& faces)> act_and_check;
    };
    const Edit edits[] = {
        {"AddMesh",
         [](const TMeshPtr& cube, const TSurfacePtr& faces) {
             auto target = CreateMesh(nullptr);
             AddMesh(cube, target);
             EXPECT_EQ(CountVertices(GetSurface(target, 1)), CountVertices(faces));
         }},
        {"FlipMesh",
         [](const TMeshPtr& cube, const TSurfacePtr& faces) {
             const float nz = VertexNZ(faces, 0);
             FlipMesh(cube);
             EXPECT_FLOAT_EQ(VertexNZ(faces, 0), -nz);
         }},
        {"PaintMesh",
         [](const TMeshPtr& cube, const TSurfacePtr& faces) {
             PaintMesh(cube, CreateBrush(51, 0, 0));
             EXPECT_FLOAT_EQ(GetSurfaceBrush(faces)->red, 0.2f);
         }},
        {"FitMesh",
         [](const TMeshPtr& cube, const TSurfacePtr&) {
             FitMesh(cube, 0, 0, 0, 4, 6, 8, 0);
             EXPECT_FLOAT_EQ(MeshWidth(cube), 4.0f);
             EXPECT_FLOAT_EQ(MeshDepth(cube), 8.0f);
         }},
        {"ScaleMesh",
         [](const TMeshPtr& cube, const TSurfacePtr&) {
             ScaleMesh(cube, 2, 3, 4);
             // Scaling y by 3 gives height 6, so the cube is 2 tall before scaling.
             EXPECT_FLOAT_EQ(MeshHeight(cube), 6.0f);
         }},
        {"RotateMesh",
         [](const TMeshPtr& cube, const TSurfacePtr&) {
             // After doubling x the cube is 4 wide and 2 deep. A 90-degree turn about y swaps the
             // two, within a rounding tolerance of 1e-4.
             ScaleMesh(cube, 2, 1, 1);
             RotateMesh(cube, 0, 90, 0);
             EXPECT_NEAR(MeshWidth(cube), 2.0f, 1e-4f);
             EXPECT_NEAR(MeshDepth(cube), 4.0f, 1e-4f);
         }},
        {"PositionMesh",
         [](const TMeshPtr& cube, const TSurfacePtr& faces) {
             const float x = VertexX(faces, 0);
             PositionMesh(cube, 5, 0, 0);
             EXPECT_FLOAT_EQ(VertexX(faces, 0), x + 5.0f);
         }},
        {"FreeTexture",
         [](const TMeshPtr&, const TSurfacePtr&) {
             auto texture = CreateTexture(4, 4, 1, 1);
             // held keeps the texture reachable after texture is overwritten by the returned Null,
             // so its listing can still be checked.
             auto held = texture;
             texture = FreeTexture(texture);
             EXPECT_EQ(texture, nullptr);
             EXPECT_FALSE(held->IsListed());
         }},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        // Each edit gets a fresh cube and its surface 1, so changes from one edit do not reach the
        // next.
        auto cube = CreateCube(nullptr);
        edit.act_and_check(cube, GetSurface(cube, 1));
    }
}

void EmptyCommandsAnswer0AndChangeNothing() {
    auto cube = CreateCube(nullptr);
    auto pivot = CreatePivot(cube);
    PositionEntity(pivot, 1, 2, 3, 1);
    // These counts and values are compared after the commands. Each command must answer 0 and
    // leave the entities, vertices, vertex colour, pivot yaw and position, and animation sequences
    // as they were.
    const auto entities = TEntity::entity_list.Count();
    const int vertices = CountVertices(GetSurface(cube, 1));
    const float red = VertexRed(GetSurface(cube, 1), 0);

    EXPECT_EQ(LightMesh(cube, 255, 0, 0, 10, 0, 0, 0), 0);
    EXPECT_EQ(MeshesIntersect(cube, cube), 0);
    EXPECT_EQ(CreatePlane(4, pivot), 0);
    EXPECT_EQ(AlignToVector(pivot, 1, 0, 0, 3, 1), 0);
    EXPECT_EQ(LoadAnimSeq(cube, "no such model.b3d"), 0);
    EXPECT_EQ(SetAnimKey(cube, 1, 1, 1, 1), 0);
    EXPECT_EQ(AddAnimSeq(cube, 10), 0);

    EXPECT_EQ(TEntity::entity_list.Count(), entities);
    EXPECT_EQ(CountVertices(GetSurface(cube, 1)), vertices);
    EXPECT_FLOAT_EQ(VertexRed(GetSurface(cube, 1), 0), red);
    EXPECT_FLOAT_EQ(EntityYaw(pivot, 1), 0.0f);
    EXPECT_FLOAT_EQ(EntityZ(pivot, 1), 3.0f);
    EXPECT_EQ(cube->no_seqs, 0);
}

// An instance command runs the method of the object's own kind, even through an entity.
void FreeEntityRunsTheKindsOwnFreeing() {
    // Each kind of entity is freed through the same entity command. All of them must be gone
    // afterwards: the camera and light lists empty, the light count at 0, and no entity left.
    const TEntityPtr kinds[] = {CreateCamera(nullptr), CreateLight(2, nullptr), CreatePivot(nullptr),
                                CreateCube(nullptr), CreateSprite(nullptr)};
    for (const auto& entity : kinds) EXPECT_EQ(FreeEntity(entity), 0);
    EXPECT_TRUE(TCamera::cam_list.Empty());
    EXPECT_TRUE(TLight::light_list.Empty());
    EXPECT_EQ(TLight::no_lights, 0);
    EXPECT_TRUE(TEntity::entity_list.Empty());
}

// A Null object (a freed handle, a failed load) answers the empty value of the result.
void NullObjectsAnswerEmptyValues() {
    // target is a real mesh, so only the Null argument decides each answer. AddMesh from Null must
    // leave target with no surfaces.
    auto target = CreateMesh(nullptr);
    EXPECT_EQ(PositionEntity(nullptr, 1, 2, 3, 0), 0);
    EXPECT_EQ(EntityX(nullptr, 1), 0.0f);
    EXPECT_EQ(EntityName(nullptr), "");
    EXPECT_EQ(GetParent(nullptr), nullptr);
    EXPECT_EQ(CameraZoom(nullptr, 2), 0);
    EXPECT_EQ(EntityInView(target, nullptr), 0);
    EXPECT_EQ(EntityTexture(nullptr, nullptr, 0, 0), 0);
    EXPECT_EQ(AddVertex(nullptr, 1, 2, 3, 0, 0, 0), 0);
    EXPECT_EQ(TextureName(nullptr), "");
    EXPECT_EQ(GetSurface(nullptr, 1), nullptr);
    EXPECT_EQ(FreeTexture(nullptr), nullptr);
    EXPECT_EQ(Animate(nullptr, 1, 1, 0, 0), 0);
    EXPECT_EQ(AnimTime(nullptr), 0.0f);
    AddMesh(nullptr, target);
    EXPECT_EQ(CountSurfaces(target), 0);
}

// Each name matches its function and is what PrintTo shows for the case.
const ExceptionCase kCases[] = {
    {"ProjectedReadsTheLastProjectionOfAnyCamera", ProjectedReadsTheLastProjectionOfAnyCamera},
    {"EntityInViewTakesTheEntityFirstAndCountsAnyReach", EntityInViewTakesTheEntityFirstAndCountsAnyReach},
    {"EntityTextureAndPaintEntityServeMeshesOnly", EntityTextureAndPaintEntityServeMeshesOnly},
    {"TextureCreatorsAlwaysMakeANewTexture", TextureCreatorsAlwaysMakeANewTexture},
    {"NullAnsweringCommandsStillAct", NullAnsweringCommandsStillAct},
    {"EmptyCommandsAnswer0AndChangeNothing", EmptyCommandsAnswer0AndChangeNothing},
    {"FreeEntityRunsTheKindsOwnFreeing", FreeEntityRunsTheKindsOwnFreeing},
    {"NullObjectsAnswerEmptyValues", NullObjectsAnswerEmptyValues},
};

// Each check runs inside the fixture, so TearDown clears the world after it.
TEST_P(CommandExceptions, BehaveAsListed) { GetParam().check(); }

INSTANTIATE_TEST_SUITE_P(Commands, CommandExceptions, ::testing::ValuesIn(kCases), ByCaseName());

}  // namespace
}  // namespace korvelle_test
