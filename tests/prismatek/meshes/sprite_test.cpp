// Sprites without a display: the square they are made of, the blend rule of loading, the
// drawing matrix a camera pass builds, and what a copy shares and owns.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/geometry.h"
#include "mesh_fixture.h"
#include "prismatek/core/camera.h"
#include "prismatek/core/global.h"
#include "prismatek/core/pivot.h"
#include "prismatek/meshes/sprite.h"
#include "prismatek/surfaces/texture_fixture.h"

namespace korvelle_test {
namespace {

// Each test in a scratch folder (for picture files) with the engine reset.
using Sprites = TextureTest;

// Where vertex `v` of the square is drawn, in the caller's coordinates: the stored
// position (z negated) through mat_sp, with z turned back.
Point Drawn(const TSprite& sprite, int v) {
    // Drawn multiplies a row vector by mat_sp, with row 3 as the translation. In the neutral case,
    // vertex 1 stored as (−1, 1, 0) on a sprite at (5, 6, 7) comes out at (4, 7, 7).
    const auto square = sprite.GetSurface(1);
    // The stored z is negated going into the matrix, and the third output is negated again on the
    // way out.
    const float x = square->VertexX(v), y = square->VertexY(v), z = -square->VertexZ(v);
    const auto& g = sprite.mat_sp.grid;
    return {x * g[0][0] + y * g[1][0] + z * g[2][0] + g[3][0], x * g[0][1] + y * g[1][1] + z * g[2][1] + g[3][1],
            -(x * g[0][2] + y * g[1][2] + z * g[2][2] + g[3][2])};
}

Point Plus(const Point& a, const Point& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }

// Passed to FaceCamera as the camera matrix: a camera at the origin with no turn.
TMatrix Identity() {
    TMatrix m;
    m.LoadIdentity();
    return m;
}

// ---- Creation ---------------------------------------------------------------------------------

TEST_F(Sprites, CreateSpriteMakesAWhiteFullBrightSquare) {
    // A new sprite is listed last among entities, with an identity mat, neutral roll, scale and
    // handle, and view mode 1.
    auto sprite = TSprite::CreateSprite(nullptr);
    EXPECT_EQ(sprite->class_name, "Sprite");
    EXPECT_EQ(TEntity::entity_list.Last(), sprite);
    EXPECT_TRUE(SameMatrix(sprite->mat, Identity()));
    EXPECT_EQ(sprite->angle, 0.0f);
    EXPECT_EQ(sprite->scale_x, 1.0f);
    EXPECT_EQ(sprite->scale_y, 1.0f);
    EXPECT_EQ(sprite->handle_x, 0.0f);
    EXPECT_EQ(sprite->handle_y, 0.0f);
    EXPECT_EQ(sprite->view_mode, 1);
    EXPECT_EQ(sprite->brush->fx, TBrush::kFxFullBright);
    EXPECT_EQ(sprite->brush->blend, 0);
    EXPECT_EQ(sprite->brush->no_texs, 0);

    // Vertex 1 is the top-left corner with UV (0, 0) and vertex 3 the bottom-right with (1, 1), so
    // V grows downwards. Normals stay zero and every alpha is 1.
    ASSERT_EQ(sprite->CountSurfaces(), 1);
    const auto square = sprite->GetSurface(1);
    ASSERT_EQ(square->CountVertices(), 4);
    const struct {
        Point position;
        float u, v;
    } corners[] = {{{-1, -1, 0}, 0, 1}, {{-1, 1, 0}, 0, 0}, {{1, 1, 0}, 1, 0}, {{1, -1, 0}, 1, 1}};
    for (int v = 0; v < 4; ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(Position(*square, v), corners[v].position);
        EXPECT_EQ(square->VertexU(v), corners[v].u);
        EXPECT_EQ(square->VertexV(v), corners[v].v);
        EXPECT_EQ(Normal(*square, v), (Point{0, 0, 0}));
        EXPECT_EQ(square->VertexAlpha(v), 1.0f);
    }
    // The two triangles share the diagonal from vertex 0 to vertex 2.
    EXPECT_EQ(CornerList(*square), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(square->brush->blend, 0);
    EXPECT_EQ(square->brush->no_texs, 0);

    // The expected cull_radius is √3, the reach of a 2 × 2 × 2 box's corner, which is more than
    // the √2 of the flat square's corners.
    sprite->GetBounds();
    EXPECT_FLOAT_EQ(sprite->cull_radius, 1.7320508f);
}

// The sprite follows one earlier pivot under the same parent, so it is child 2. With no local move
// of its own, its mat equals the parent's.
TEST_F(Sprites, ASpriteUnderAParentTakesItsMatrixAndIsItsLastChild) {
    auto parent = TPivot::CreatePivot(nullptr);
    parent->PositionEntity(1, 2, 3, 1);
    parent->TurnEntity(0, 30, 0, 1);
    TPivot::CreatePivot(parent);
    auto sprite = TSprite::CreateSprite(parent);
    EXPECT_EQ(parent->GetChild(2), sprite);
    EXPECT_TRUE(SameMatrix(sprite->mat, parent->mat));
}

// The bare constructor builds no square, leaves default matrices and lists nothing; only the
// Create and Load calls do that.
TEST_F(Sprites, ASpriteMadeByItsConstructorIsNotInTheWorld) {
    auto loose = platform::New<TSprite>();
    EXPECT_EQ(loose->CountSurfaces(), 0);
    EXPECT_TRUE(SameMatrix(loose->mat, TMatrix{}));
    EXPECT_TRUE(SameMatrix(loose->mat_sp, TMatrix{}));
    EXPECT_EQ(loose->view_mode, 1);
    EXPECT_TRUE(TEntity::entity_list.Empty());
}

// ---- Loading ----------------------------------------------------------------------------------

TEST_F(Sprites, LoadedSpritesBlendAdditivelyUnlessTheCallerAsksForAlphaOrMask) {
    // Any caller flag with 2 or 4 set gives blend 0, otherwise blend 3: 9 = 8 + 1 keeps 3, while 6
    // = 4 + 2 gives 0. The square's brush takes the same blend.
    WriteSolidPicture("spark.png", 4, 4);
    const struct {
        int flags, blend;
    } cases[] = {{0, 3}, {1, 3}, {9, 3}, {2, 0}, {3, 0}, {4, 0}, {6, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        auto sprite = TSprite::LoadSprite("spark.png", c.flags, nullptr);
        const auto texture = sprite->brush->tex[0];
        ASSERT_TRUE(texture);
        // The texture carries at least the caller's flags, and it may carry more.
        EXPECT_EQ(texture->flags & c.flags, c.flags);
        EXPECT_EQ(sprite->brush->no_texs, 1);
        EXPECT_EQ(sprite->brush->tex_frame, 0);
        EXPECT_EQ(sprite->brush->fx, TBrush::kFxFullBright);
        EXPECT_EQ(sprite->brush->blend, c.blend);
        EXPECT_EQ(sprite->GetSurface(1)->brush->blend, c.blend);
        EXPECT_EQ(sprite->GetSurface(1)->brush->tex[0], nullptr) << "the texture goes on the entity brush";
    }

    // Only the caller's flags count, not what a filter adds to the texture.
    TTexture::TextureFilter("spark", TTexture::kAlpha);
    auto filtered = TSprite::LoadSprite("spark.png", 1, nullptr);
    EXPECT_NE(filtered->brush->tex[0]->flags & TTexture::kAlpha, 0);
    EXPECT_EQ(filtered->brush->blend, 3);
}

// Flags 1 give blend 3 even with an empty texture slot; no_texs still counts one slot, and the
// square is built as usual.
TEST_F(Sprites, AMissingFileStillGivesASprite) {
    auto parent = TPivot::CreatePivot(nullptr);
    auto sprite = TSprite::LoadSprite("no such picture.png", 1, parent);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->GetParent(), parent);
    EXPECT_EQ(sprite->brush->tex[0], nullptr);
    EXPECT_EQ(sprite->brush->no_texs, 1);
    EXPECT_EQ(sprite->brush->blend, 3);
    EXPECT_EQ(sprite->GetSurface(1)->CountTriangles(), 2);
}

// ---- The drawing matrix -----------------------------------------------------------------------

// The sprite stands at (5, 6, 7) before a camera at the origin looking along +z; vertex 1
// is the image's top-left corner, vertex 3 its bottom-right one.
TEST_F(Sprites, RollScaleHandleAndViewModeShapeTheDrawnSquare) {
    // The handle is the square point placed on the position: each vertex has the handle
    // subtracted, is scaled, then rolled counter-clockwise. For "moved, then scaled, then rolled",
    // vertex 1 goes (−1, 1) − (1, 0) = (−2, 1), × (2, 1) = (−4, 1), turned 90 degrees to (−1, −4),
    // plus (5, 6) gives (4, 2). Mode 2 ignores roll and handle; modes 0, 3 and −1 act like 1.
    const struct Case {
        const char* name;
        float angle, scale_x, scale_y, handle_x, handle_y;
        int view_mode;
        Point top_left, bottom_right;
    } cases[] = {
        {"neutral", 0, 1, 1, 0, 0, 1, {4, 7, 7}, {6, 5, 7}},
        {"4 wide, 1 high", 0, 2, 0.5f, 0, 0, 1, {3, 6.5f, 7}, {7, 5.5f, 7}},
        {"top-left corner on the position", 0, 1, 1, -1, 1, 1, {5, 6, 7}, {7, 4, 7}},
        {"rolled about the top-left corner", 90, 1, 1, -1, 1, 1, {5, 6, 7}, {7, 8, 7}},
        {"rolled: the top edge on the left", 90, 1, 1, 0, 0, 1, {4, 5, 7}, {6, 7, 7}},
        {"moved, then scaled, then rolled", 90, 2, 1, 1, 0, 1, {4, 2, 7}, {6, 6, 7}},
        {"mirrored", 0, -1, 1, 0, 0, 1, {6, 7, 7}, {4, 5, 7}},
        {"both scales negative: turned half round", 0, -1, -1, 0, 0, 1, {6, 5, 7}, {4, 7, 7}},
        {"free: scaled only", 45, 2, 0.5f, 1, 1, 2, {3, 6.5f, 7}, {7, 5.5f, 7}},
        {"mode 0 faces the camera", 90, 1, 1, 0, 0, 0, {4, 5, 7}, {6, 7, 7}},
        {"mode 3 faces the camera", 90, 1, 1, 0, 0, 3, {4, 5, 7}, {6, 7, 7}},
        {"mode -1 faces the camera", 90, 1, 1, 0, 0, -1, {4, 5, 7}, {6, 7, 7}},
    };
    // Each setter returns 0. FaceCamera builds mat_sp from the identity camera, and the sprite is
    // freed so the next case starts alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sprite = TSprite::CreateSprite(nullptr);
        sprite->PositionEntity(5, 6, 7, 1);
        EXPECT_EQ(sprite->RotateSprite(c.angle), 0);
        EXPECT_EQ(sprite->ScaleSprite(c.scale_x, c.scale_y), 0);
        EXPECT_EQ(sprite->HandleSprite(c.handle_x, c.handle_y), 0);
        EXPECT_EQ(sprite->SpriteViewMode(c.view_mode), 0);
        sprite->FaceCamera(Identity());
        EXPECT_TRUE(PointNear(Drawn(*sprite, 1), c.top_left, 1e-5f));
        EXPECT_TRUE(PointNear(Drawn(*sprite, 3), c.bottom_right, 1e-5f));
        sprite->FreeEntity();
    }
}

// With every sprite setting neutral, mat_sp must equal mat exactly.
TEST_F(Sprites, NeutralSettingsDrawWithTheEntityMatrixItself) {
    auto sprite = TSprite::CreateSprite(nullptr);
    sprite->PositionEntity(1, 2, 3, 1);
    sprite->RotateSprite(0);
    sprite->ScaleSprite(1, 1);
    sprite->HandleSprite(0, 0);
    sprite->FaceCamera(Identity());
    EXPECT_TRUE(SameMatrix(sprite->mat_sp, sprite->mat));
}

// A facing sprite turns as the camera is turned, whatever its own and its parent's turn
// and size; a free one keeps its own.
TEST_F(Sprites, FacingSpritesTakeTheCameraTurnAndFreeOnesKeepTheirOwn) {
    // The parent scales by 3 and rolls 60 degrees, and each sprite is pitched 45 degrees, so a
    // facing sprite drawn right has ignored all three.
    auto camera = TCamera::CreateCamera(nullptr);
    camera->PositionEntity(-4, 1, 0, 1);
    camera->TurnEntity(20, 35, 10, 1);
    auto parent = TPivot::CreatePivot(nullptr);
    parent->ScaleEntity(3, 3, 3, 1);
    parent->TurnEntity(0, 0, 60, 1);

    auto facing = TSprite::CreateSprite(parent);
    auto free = TSprite::CreateSprite(parent);
    free->SpriteViewMode(2);
    for (const auto& sprite : {facing, free}) {
        sprite->PositionEntity(2, -1, 9, 1);
        sprite->TurnEntity(45, 0, 0, 0);
    }
    const TMatrix free_mat = free->mat;
    const Point position{2, -1, 9};
    // along turns a direction in the entity's space into world space; each expected corner is the
    // position plus such a direction.
    const auto along = [](const std::shared_ptr<TEntity>& entity, float x, float y) {
        TEntity::TFormVector(x, y, 0, entity, nullptr);
        return Point{TEntity::TFormedX(), TEntity::TFormedY(), TEntity::TFormedZ()};
    };

    for (const auto& sprite : {facing, free}) sprite->FaceCamera(camera->mat);

    // The facing corners sit one unit along the camera's own axes, not three, so the parent's
    // scale does not reach them.
    EXPECT_TRUE(PointNear(Drawn(*facing, 1), Plus(position, along(camera, -1, 1)), 1e-4f));
    EXPECT_TRUE(PointNear(Drawn(*facing, 3), Plus(position, along(camera, 1, -1)), 1e-4f));
    EXPECT_TRUE(PointNear({facing->EntityX(1), facing->EntityY(1), facing->EntityZ(1)}, position, 1e-4f))
        << "the facing sprite's own matrix took the camera's turn at its own position";
    // FaceCamera also rewrote the facing sprite's mat: it keeps its position and takes the
    // camera's yaw.
    EXPECT_NEAR(facing->EntityYaw(1), camera->EntityYaw(1), 1e-3f);

    // The free sprite's mat is left as it was, and its corners follow that matrix, including the
    // parent's scale and turn.
    EXPECT_TRUE(SameMatrix(free->mat, free_mat)) << "mat stays";
    EXPECT_TRUE(PointNear(Drawn(*free, 1), Plus(position, along(free, -1, 1)), 1e-4f));
}

// The render pass turns the sprites a camera draws, before any of them draws; a sprite
// the pass skips keeps its matrices as they were.
TEST_F(Sprites, ACameraPassTurnsOnlyTheSpritesItDraws) {
    // The pass needs a non-zero viewport, which is reset afterwards. The camera rolls 30 degrees;
    // one sprite is in front of it, one is at the same place but hidden, and one is behind it at z
    // = −5.
    TGlobal::width = TGlobal::height = 64;
    auto camera = TCamera::CreateCamera(nullptr);
    camera->TurnEntity(0, 0, 30, 1);
    auto seen = TSprite::CreateSprite(nullptr);
    auto hidden = TSprite::CreateSprite(nullptr);
    auto behind = TSprite::CreateSprite(nullptr);
    for (const auto& sprite : {seen, hidden}) sprite->PositionEntity(1, 0, 5, 1);
    behind->PositionEntity(0, 0, -5, 1);
    hidden->HideEntity();
    const TMatrix before = hidden->mat;

    TGlobal::RenderWorld();
    TGlobal::width = TGlobal::height = 0;
    // The drawn sprite took the camera's roll but kept its position, and its neutral settings make
    // mat_sp equal mat.
    EXPECT_NEAR(seen->EntityRoll(1), 30.0f, 1e-4f);
    EXPECT_TRUE(PointNear({seen->EntityX(1), seen->EntityY(1), seen->EntityZ(1)}, {1, 0, 5}, 1e-6f));
    EXPECT_TRUE(SameMatrix(seen->mat_sp, seen->mat));
    // The hidden sprite and the one behind both keep a default mat_sp and no roll, so the pass
    // turned nothing it did not draw.
    for (const auto& skipped : {hidden, behind}) {
        EXPECT_TRUE(SameMatrix(skipped->mat_sp, TMatrix{}));
        EXPECT_EQ(skipped->EntityRoll(1), 0.0f);
    }
    EXPECT_TRUE(SameMatrix(hidden->mat, before));
}

// ---- Copies -----------------------------------------------------------------------------------

TEST_F(Sprites, ACopySharesTheSquareAndOwnsEverythingElse) {
    // The source is loaded with flags 2 under a holder at x = 10, given every setting a copy might
    // carry, and hidden. The join_lists hook records each entity the copy hands to the engine's
    // lists.
    WriteSolidPicture("picture.png", 4, 4);
    auto holder = TPivot::CreatePivot(nullptr);
    holder->PositionEntity(10, 0, 0, 1);
    auto source = TSprite::LoadSprite("picture.png", 2, holder);
    source->PositionEntity(1, 2, 3, 0);
    source->TurnEntity(0, 0, 30, 0);
    source->RotateSprite(15);
    source->ScaleSprite(2, 0.5f);
    source->HandleSprite(-1, 1);
    source->SpriteViewMode(2);
    source->EntityColor(255, 0, 0);
    source->EntityAlpha(0.5f);
    source->EntityOrder(5);
    source->EntityAutoFade(3, 9);
    source->MeshCullRadius(4);
    source->pick_mode = 3;
    source->collision_type = 7;
    source->anim = 1;
    source->FaceCamera(Identity());
    source->HideEntity();
    std::vector<TEntity*> joined;
    TEntity::hooks.join_lists = [&](const std::shared_ptr<TEntity>& e) { joined.push_back(e.get()); };

    auto copy = std::dynamic_pointer_cast<TSprite>(source->CopyEntity(nullptr));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetParent(), nullptr);
    EXPECT_EQ(copy->hide, 0);
    EXPECT_EQ(copy->class_name, "Sprite");
    // The copy has no parent, yet it stands where the source stands globally, while px and rz keep
    // the source's local values.
    EXPECT_TRUE(PointNear({copy->EntityX(1), copy->EntityY(1), copy->EntityZ(1)},
                          {source->EntityX(1), source->EntityY(1), source->EntityZ(1)}, 1e-5f));
    EXPECT_EQ(copy->px, source->px) << "local values are the source's";
    EXPECT_EQ(copy->rz, source->rz);
    EXPECT_EQ(copy->angle, 15.0f);
    EXPECT_EQ(copy->scale_x, 2.0f);
    EXPECT_EQ(copy->scale_y, 0.5f);
    EXPECT_EQ(copy->handle_x, -1.0f);
    EXPECT_EQ(copy->handle_y, 1.0f);
    EXPECT_EQ(copy->view_mode, 2);
    EXPECT_TRUE(SameMatrix(copy->mat_sp, source->mat_sp));
    EXPECT_EQ(copy->order, 5);
    EXPECT_EQ(TEntity::entity_list.Last(), copy) << "listed as a new entity of order 0 would be";
    // Auto-fade reads back as flag 1 with far distance 9, and MeshCullRadius(4) reads back as −4.
    EXPECT_EQ(copy->auto_fade, 1);
    EXPECT_EQ(copy->fade_far, 9.0f);
    EXPECT_EQ(copy->cull_radius, -4.0f);
    EXPECT_EQ(copy->pick_mode, 3);
    EXPECT_EQ(copy->collision_type, 7);
    // The hook fires once, for the copy alone.
    EXPECT_EQ(joined, std::vector<TEntity*>{copy.get()});
    // The copy's animation is switched off and its bounds are marked for recomputing.
    EXPECT_EQ(copy->anim, 0) << "a copy is not animated";
    EXPECT_EQ(copy->reset_bounds, 1);

    // The surface list is shared, so both draw one square. The collision tree and the entity brush
    // belong to the copy, and its brush starts with red colour, half alpha and the same texture
    // pointer.
    EXPECT_EQ(copy->surf_list, source->surf_list);
    EXPECT_EQ(copy->no_surfs, 1);
    EXPECT_NE(copy->col_tree, source->col_tree);
    ASSERT_NE(copy->brush, source->brush);
    EXPECT_EQ(copy->brush->green, 0.0f);
    EXPECT_EQ(copy->brush->alpha, 0.5f);
    EXPECT_EQ(copy->brush->tex[0], source->brush->tex[0]);

    // The entity brush is the copy's own; the square's brush is shared with the source.
    copy->EntityColor(0, 255, 0);
    copy->EntityTexture(nullptr, 0, 0);
    EXPECT_EQ(source->brush->green, 0.0f);
    EXPECT_TRUE(source->brush->tex[0]);
    copy->EntityBlend(2);
    EXPECT_EQ(source->GetSurface(1)->brush->blend, 2);
    EXPECT_EQ(source->brush->blend, 0);
}

TEST_F(Sprites, ACopyUnderAParentIsItsLastChildWithTheProductOfTheMatrices) {
    auto source = TSprite::CreateSprite(nullptr);
    source->PositionEntity(1, 2, 3, 1);
    auto parent = TPivot::CreatePivot(nullptr);
    parent->PositionEntity(0, 0, 10, 1);
    parent->TurnEntity(0, 90, 0, 1);
    auto copy = source->CopyEntity(parent);
    EXPECT_EQ(parent->GetChild(1), copy);
    TMatrix expected = parent->mat;
    expected.Multiply(source->mat);
    EXPECT_TRUE(SameMatrix(copy->mat, expected, 1e-6f));
}

// After the copy moves to x = −4, first sits at y = 1 and second at z = 2 from there, so children
// are placed by local values. They keep their order and type, and the source keeps its own two.
TEST_F(Sprites, ChildrenAreCopiedInOrderAndPlacedByTheirLocalValues) {
    auto source = TSprite::CreateSprite(nullptr);
    source->PositionEntity(4, 0, 0, 1);
    auto first = TSprite::CreateSprite(source);
    first->PositionEntity(0, 1, 0, 0);
    first->NameEntity("first");
    auto second = TPivot::CreatePivot(source);
    second->PositionEntity(0, 0, 2, 0);
    second->NameEntity("second");

    auto copy = source->CopyEntity(nullptr);
    copy->PositionEntity(-4, 0, 0, 1);
    ASSERT_EQ(copy->CountChildren(), 2);
    EXPECT_EQ(copy->GetChild(1)->name, "first");
    EXPECT_TRUE(std::dynamic_pointer_cast<TSprite>(copy->GetChild(1)));
    EXPECT_EQ(copy->GetChild(2)->name, "second");
    EXPECT_TRUE(PointNear({copy->GetChild(1)->EntityX(1), copy->GetChild(1)->EntityY(1), 0}, {-4, 1, 0}, 1e-6f));
    EXPECT_TRUE(PointNear({copy->GetChild(2)->EntityX(1), 0, copy->GetChild(2)->EntityZ(1)}, {-4, 0, 2}, 1e-6f));
    EXPECT_EQ(source->CountChildren(), 2);
}

// Every copy shares the square's surface list, so freeing one owner must not empty it for the
// others.
TEST_F(Sprites, FreeingACopyOrItsSourceLeavesTheOtherItsSquare) {
    auto source = TSprite::CreateSprite(nullptr);
    auto copy = std::dynamic_pointer_cast<TSprite>(source->CopyEntity(nullptr));
    auto another = std::dynamic_pointer_cast<TSprite>(source->CopyEntity(nullptr));
    copy->FreeEntity();
    EXPECT_EQ(source->GetSurface(1)->CountVertices(), 4);
    source->FreeEntity();
    ASSERT_TRUE(another->GetSurface(1));
    EXPECT_EQ(another->GetSurface(1)->CountTriangles(), 2);
    // After the copy and the source are freed, another is the only entity left.
    EXPECT_EQ(TEntity::entity_list.Count(), 1u);
}

}  // namespace
}  // namespace korvelle_test
