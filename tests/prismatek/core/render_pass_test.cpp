// The render pass without a display: which drawables a camera draws, in which order, what
// it writes into them on the way, and the anti-aliasing state.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "prismatek/core/jitter.h"
#include "prismatek/core/pivot.h"
#include "render_fixture.h"
#include "support/case_names.h"

namespace korvelle_test {
namespace {

using Names = std::vector<std::string>;

// ---- Render-list order -----------------------------------------------------------------

struct Added {
    std::string name;
    int order;
    float alpha_order;  // > 0: blended at that squared distance
};

struct ListCase {
    const char* what;
    std::vector<Added> added;  // in the order RenderListAdd sees them
    Names expected;            // drawing order
};

class RenderListOrder : public RenderTest, public ::testing::WithParamInterface<ListCase> {};

// Each drawable is made with no log, and only its order and alpha_order are set before
// RenderListAdd inserts it, so the resulting list shows where insertion puts each one and nothing
// is drawn.
TEST_P(RenderListOrder, DrawsInDrawOrderThenOpaqueThenFarToNearBlended) {
    const ListCase& c = GetParam();
    TEntityList list;
    for (const auto& a : c.added) {
        auto d = TTestDrawable::Create(a.name, nullptr);
        d->order = a.order;
        d->alpha_order = a.alpha_order;
        TGlobal::RenderListAdd(d, list);
    }
    Names drawn;
    // The list is read front to back, and that is the drawing order the expected names describe.
    for (const auto& e : list) drawn.push_back(e->name);
    EXPECT_EQ(drawn, c.expected) << c.what;
}

// Take the "every class, shuffled" case: positive orders come first, 2 before 1; then the opaque
// order-0 "0o"; then the blended "0t" at squared distance 9; then negative orders, -1 before -2.
// The last case puts "t" (order 0, squared distance 100) before "p" (order 1, squared distance 4),
// so among blended drawables far-to-near outranks a positive order.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderListOrder,
    ::testing::Values(
        ListCase{"opaque of order 0: the later first", {{"A", 0, 0}, {"B", 0, 0}}, {"B", "A"}},
        ListCase{"blended: far before near", {{"near", 0, 100}, {"far", 0, 400}}, {"far", "near"}},
        ListCase{"blended added far first", {{"far", 0, 400}, {"near", 0, 100}}, {"far", "near"}},
        ListCase{"blended at equal distance: the later behind", {{"a", 0, 25}, {"b", 0, 25}}, {"a", "b"}},
        ListCase{"equal positive orders: the later first", {{"a", 1, 0}, {"b", 1, 0}}, {"b", "a"}},
        ListCase{"equal negative orders: the later behind", {{"a", -1, 0}, {"b", -1, 0}}, {"a", "b"}},
        ListCase{"every class, shuffled",
                 {{"-1", -1, 0}, {"0t", 0, 9}, {"2", 2, 0}, {"-2", -2, 0}, {"0o", 0, 0}, {"1", 1, 0}},
                 {"2", "1", "0o", "0t", "-1", "-2"}},
        ListCase{"blended of order 0 passes a nearer blended one of positive order",
                 {{"p", 1, 4}, {"t", 0, 100}},
                 {"t", "p"}}),
    ByCaseName());

// ---- One camera's view --------------------------------------------------------------------

TEST_F(RenderTest, CameraDrawsWhatItSeesAndWritesFadeAndSortKeys) {
    Names log;
    auto camera = Camera();
    // Each drawable given the log records "face <name>" when its sprite matrices are turned and
    // "<name>" when it is drawn.
    auto shown = TTestDrawable::Create("shown", &log);
    shown->PositionEntity(0, 0, 10, 1);
    auto faint = TTestDrawable::Create("faint", &log);
    faint->PositionEntity(0, 0, 20, 1);
    // An alpha of 0.001 is small but not zero, so faint is still drawn, as a blended mesh, and
    // sorted by its squared distance: 20 × 20 = 400.
    faint->EntityAlpha(0.001f);
    auto edge = TTestDrawable::Create("edge", &log);  // reaches 0.01 past the near plane
    edge->PositionEntity(0, 0, 0.5f, 1);
    // Edge is still drawn, so a bounding sphere that reaches past the near plane is kept rather
    // than culled.
    edge->cull_radius = 0.51f;
    auto behind = TTestDrawable::Create("behind", &log);
    // Behind is tested against the view once (bounds_calls 1) but never reaches the log, so it is
    // culled at that test.
    behind->PositionEntity(0, 0, -10, 1);
    auto hidden = TTestDrawable::Create("hidden", &log);
    hidden->HideEntity();
    // The orphan below is not hidden itself; only its parent pivot is, and that is enough to keep
    // it out of the pass.
    auto hidden_parent = TPivot::CreatePivot(nullptr);
    hidden_parent->HideEntity();
    auto orphan = TTestDrawable::Create("under hidden", &log, hidden_parent);
    auto clear = TTestDrawable::Create("clear", &log);
    clear->PositionEntity(0, 0, 10, 1);
    clear->EntityAlpha(0.0f);
    clear->EntityAutoFade(1, 2);
    // Fade_alpha and alpha_order are preset to 0.25 and 7 so the checks below can show that the
    // pass never wrote them.
    clear->fade_alpha = 0.25f;
    clear->alpha_order = 7.0f;

    TGlobal::RenderWorld();

    // Every sprite turns before anything draws; opaque ones draw in reverse world order.
    EXPECT_EQ(log, (Names{"face edge", "face shown", "face faint", "edge", "shown", "faint"}));
    EXPECT_FLOAT_EQ(faint->alpha_order, 400.0f);
    // An opaque mesh gets alpha_order 0, which is the value RenderListAdd treats as not blended.
    EXPECT_EQ(shown->alpha_order, 0.0f);
    // With one camera, every drawable that is neither hidden nor fully transparent gets exactly
    // one bounds test per frame.
    EXPECT_EQ(shown->bounds_calls, 1);
    EXPECT_EQ(behind->bounds_calls, 1);
    // A mesh of alpha exactly 0 is neither drawn nor faded nor sorted.
    EXPECT_EQ(clear->bounds_calls, 0);
    EXPECT_EQ(clear->fade_alpha, 0.25f);
    EXPECT_EQ(clear->alpha_order, 7.0f);
    EXPECT_EQ(hidden->bounds_calls + orphan->bounds_calls, 0);
    // The matrix handed to the sprite turn matches the camera's own matrix.
    EXPECT_TRUE(SameMatrix(shown->faced_with, camera->mat, 1e-4f));
}

TEST_F(RenderTest, AutoFadingMeshTurnsBlendedAndSortsWithTheBlended) {
    Names log;
    Camera();
    auto fading = TTestDrawable::Create("fading", &log);
    fading->PositionEntity(0, 0, 15, 1);
    fading->EntityAutoFade(10, 20);
    auto solid = TTestDrawable::Create("solid", &log);
    solid->PositionEntity(0, 0, 30, 1);
    TGlobal::RenderWorld();
    // Fade over 10..20 at distance 15 gives (15 - 10) / (20 - 10) = 0.5, and its alpha_order is 15
    // × 15 = 225.
    EXPECT_FLOAT_EQ(fading->fade_alpha, 0.5f);
    EXPECT_FLOAT_EQ(fading->alpha_order, 225.0f);
    // Solid is drawn before fading, although fading was made first, because the fade makes fading
    // a blended mesh.
    EXPECT_EQ(log, (Names{"face solid", "face fading", "solid", "fading"}));
}

TEST_F(RenderTest, CamerasDrawInCameraOrderAndHiddenOrEmptyOnesDrawNothing) {
    Names log;
    auto shown = TTestDrawable::Create("mesh", nullptr);
    shown->PositionEntity(0, 0, 10, 1);
    // The x read from grid[3][0] of faced_with is the drawing camera's x, so each log entry tells
    // which camera drew the mesh.
    shown->draw = [&](TTestDrawable& d) { log.push_back("draw at x " + std::to_string(int(d.faced_with.grid[3][0]))); };

    auto second = Camera();
    second->PositionEntity(2, 0, 0, 1);
    auto first = Camera();
    first->PositionEntity(1, 0, 0, 1);
    // Second was made before first, and first is also given EntityOrder(1); first's view is the
    // one the log shows first.
    first->EntityOrder(1);
    auto hidden = Camera();
    hidden->PositionEntity(3, 0, 0, 1);
    hidden->HideEntity();
    auto pivot = TPivot::CreatePivot(nullptr);
    auto under_hidden = Camera();
    under_hidden->EntityParent(pivot, 1);
    under_hidden->PositionEntity(4, 0, 0, 1);
    // The pivot is hidden only after the camera has been parented and placed, so hiding a parent
    // later still removes its child cameras.
    pivot->HideEntity();
    auto empty = Camera();
    empty->PositionEntity(5, 0, 0, 1);
    // A zero width with a full height is enough to skip the camera; flat below does the same with
    // a zero height.
    empty->CameraViewport(0, 0, 0, 600);
    auto flat = Camera();
    flat->PositionEntity(6, 0, 0, 1);
    flat->CameraViewport(0, 0, 800, 0);

    TGlobal::RenderWorld();

    EXPECT_EQ(log, (Names{"draw at x 1", "draw at x 2"}));
    // A viewport without area is never set up: nothing divided by zero.
    for (const auto& skipped : {empty, flat}) {
        // For both skipped cameras the projection and the viewport stay all zeros.
        for (double value : skipped->proj_mat) EXPECT_EQ(value, 0.0);
        EXPECT_EQ(skipped->viewport, (std::array<int, 4>{0, 0, 0, 0}));
    }
}

// ---- Fading ----------------------------------------------------------------------------

TEST_F(RenderTest, AutoFadeRisesLinearlyBetweenNearAndFar) {
    struct Case {
        float near, far, distance, fade;
    };
    // The fade is (distance - near) / (far - near), clamped to 0..1; for example 15 in 10..20
    // gives 0.5. With near equal to far it becomes a step: 0 up to near and 1 beyond it.
    const Case cases[] = {
        {10, 20, 5, 0},  {10, 20, 10, 0}, {10, 20, 15, 0.5f}, {10, 20, 20, 1}, {10, 20, 25, 1},
        {10, 10, 5, 0},  {10, 10, 10, 0}, {10, 10, 15, 1},  // equal ranges: a step, no division
    };
    auto camera = Camera();
    auto mesh = TTestDrawable::Create("mesh", nullptr);
    for (const Case& c : cases) {
        mesh->EntityAutoFade(c.near, c.far);
        mesh->PositionEntity(0, 0, c.distance, 1);
        // Starting from -1 proves that AutoFade wrote a value in every case, including the cases
        // that expect 0.
        mesh->fade_alpha = -1.0f;
        // The camera is at the origin, so the distance AutoFade uses is just the mesh's z.
        TGlobal::AutoFade(camera, mesh);
        EXPECT_FLOAT_EQ(mesh->fade_alpha, c.fade) << c.near << ".." << c.far << " at " << c.distance;
    }
}

// ---- Anti-aliasing -----------------------------------------------------------------------

TEST(JitterTables, HoldOneOffsetPerSampleInsideThePixel) {
    // These are the sample counts that tables exist for. Each table must hold exactly one offset
    // per sample, strictly inside (0, 1) on both axes.
    for (int samples : {2, 3, 4, 5, 6, 8, 9, 12, 16}) {
        const auto table = JitterTable(samples);
        ASSERT_EQ(static_cast<int>(table.size()), samples);
        for (const auto& offset : table) {
            EXPECT_GT(offset[0], 0.0f);
            EXPECT_LT(offset[0], 1.0f);
            EXPECT_GT(offset[1], 0.0f);
            EXPECT_LT(offset[1], 1.0f);
        }
    }
    EXPECT_FLOAT_EQ(JitterTable(3)[1][0], 0.7806016275f);
    EXPECT_FLOAT_EQ(JitterTable(12)[11][0], 0.583333333f);
    EXPECT_FLOAT_EQ(JitterTable(16)[15][1], 0.8125f);
}

// The whole table is copied into a vector so that it can be compared entry by entry with the
// expected offsets.
TEST(JitterTables, HoldTheirOffsetsValueForValue) {
    const struct {
        int samples;
        std::vector<TJitterOffset> offsets;
    } tables[] = {
        {5, {{0.5f, 0.5f}, {0.3f, 0.1f}, {0.7f, 0.9f}, {0.9f, 0.3f}, {0.1f, 0.7f}}},
        {6,
         {{0.4646464646f, 0.4646464646f}, {0.1313131313f, 0.7979797979f}, {0.5353535353f, 0.8686868686f},
          {0.8686868686f, 0.5353535353f}, {0.7979797979f, 0.1313131313f}, {0.2020202020f, 0.2020202020f}}},
        {8,
         {{0.5625f, 0.4375f}, {0.0625f, 0.9375f}, {0.3125f, 0.6875f}, {0.6875f, 0.8125f}, {0.8125f, 0.1875f},
          {0.9375f, 0.5625f}, {0.4375f, 0.0625f}, {0.1875f, 0.3125f}}},
        {9,
         {{0.5f, 0.5f}, {0.1666666666f, 0.9444444444f}, {0.5f, 0.1666666666f}, {0.5f, 0.8333333333f},
          {0.1666666666f, 0.2777777777f}, {0.8333333333f, 0.3888888888f}, {0.1666666666f, 0.6111111111f},
          {0.8333333333f, 0.7222222222f}, {0.8333333333f, 0.0555555555f}}},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.samples);
        const auto table = JitterTable(t.samples);
        EXPECT_EQ(std::vector<TJitterOffset>(table.begin(), table.end()), t.offsets);
    }
}

TEST_F(RenderTest, AntiAliasSelectsTablesAndSwitchesOff) {
    // Level 1 means two passes, using the offsets (0.25, 0.75) and (0.75, 0.25).
    TGlobal::AntiAlias(1);
    EXPECT_EQ(TGlobal::aa, 1);
    EXPECT_EQ(TGlobal::ACSIZE, 2);
    EXPECT_EQ(TGlobal::j[0], (std::array<float, 2>{0.25f, 0.75f}));
    EXPECT_EQ(TGlobal::j[1], (std::array<float, 2>{0.75f, 0.25f}));

    TGlobal::AntiAlias(16);
    // Switching from 16 to 4 overwrites only j[0..3]; the later entries keep the values from the
    // 16-sample table.
    TGlobal::AntiAlias(4);
    EXPECT_EQ(TGlobal::ACSIZE, 4);
    EXPECT_EQ(TGlobal::j[3], (std::array<float, 2>{0.625f, 0.75f}));
    EXPECT_EQ(TGlobal::j[4], (std::array<float, 2>{0.375f, 0.6875f}));  // left from the 16 table
    EXPECT_EQ(TGlobal::j[15], (std::array<float, 2>{0.625f, 0.8125f}));

    // Level 0 turns anti-aliasing off but leaves ACSIZE and the table as they were.
    TGlobal::AntiAlias(0);
    EXPECT_EQ(TGlobal::aa, 0);
    EXPECT_EQ(TGlobal::ACSIZE, 4);
    EXPECT_EQ(TGlobal::j[3], (std::array<float, 2>{0.625f, 0.75f}));

    // An unsupported level turns anti-aliasing off and also zeroes ACSIZE.
    for (int unsupported : {7, -1, 17, 32}) {
        TGlobal::AntiAlias(unsupported);
        EXPECT_EQ(TGlobal::aa, 0) << unsupported;
        EXPECT_EQ(TGlobal::ACSIZE, 0) << unsupported;
    }
}

TEST_F(RenderTest, AntiAliasedFrameDrawsOncePerPassWithThePassOffset) {
    Names log;
    auto camera = Camera();
    TTestDrawable::Create("mesh", &log)->PositionEntity(0, 0, 10, 1);

    TGlobal::RenderWorld();
    // Entries 8 and 9 of the projection hold the per-pass pixel shift, and they are zero when
    // there is no jitter.
    EXPECT_EQ(camera->proj_mat[8], 0.0);  // no offset without anti-aliasing
    EXPECT_EQ(camera->proj_mat[9], 0.0);

    log.clear();
    TGlobal::AntiAlias(4);
    TGlobal::RenderWorld();
    // With four samples the mesh is drawn once per pass, and jitter is back at 0 once the frame
    // ends.
    EXPECT_EQ(std::count(log.begin(), log.end(), "mesh"), 4);
    EXPECT_EQ(TGlobal::jitter, 0);
    // The last pass shifts the projection by (0.625, 0.75) pixels: -2 x offset / size.
    EXPECT_NEAR(camera->proj_mat[8], -2.0 * 0.625 / 800, 1e-7);
    EXPECT_NEAR(camera->proj_mat[9], -2.0 * 0.75 / 600, 1e-7);
}

TEST_F(RenderTest, OnlyTheAccumulatedPassesAreJittered) {
    auto camera = Camera();
    TGlobal::AntiAlias(4);
    // A view drawn outside the anti-aliased frame, as on a display without an
    // accumulation buffer, is not shifted.
    TGlobal::RenderCamera(camera);
    EXPECT_EQ(camera->proj_mat[8], 0.0);
    EXPECT_EQ(camera->proj_mat[9], 0.0);
}

// ---- Sprites -------------------------------------------------------------------------------

TEST(SpriteMatrices, FacingSpriteTakesTheCameraTurnThenRollScaleAndHandle) {
    TMatrix camera;
    camera.LoadIdentity();
    camera.Translate(100, 200, 300);
    camera.RotateYaw(90);
    TMatrix mat;
    mat.LoadIdentity();
    mat.Translate(5, 6, 7);
    mat.RotatePitch(30);
    TMatrix mat_sp;

    // With a default view, mat takes the camera's rotation, dropping its own 30-degree pitch, but
    // keeps its translation (5, 6, 7); with no roll, no scale and no handle, mat_sp is the same.
    SpriteMatrices(camera, TSpriteView{}, mat, mat_sp);
    TMatrix expected = camera;
    expected.grid[3][0] = 5, expected.grid[3][1] = 6, expected.grid[3][2] = 7;
    EXPECT_TRUE(SameMatrix(mat, expected, 1e-4f));
    EXPECT_TRUE(SameMatrix(mat_sp, expected, 1e-4f));

    mat.LoadIdentity();
    mat.Translate(5, 6, 7);
    TSpriteView view;
    view.angle = 90;
    view.scale_x = 2, view.scale_y = 3;
    view.handle_x = 1;
    camera.LoadIdentity();
    // Local points first have the handle subtracted, then are scaled, then rolled 90 degrees, then
    // moved to the position. For example (2, 0, 0) becomes (1, 0, 0), then (2, 0, 0), then (0, 2,
    // 0), then (5, 8, 7).
    SpriteMatrices(camera, view, mat, mat_sp);
    struct {
        Point local, world;
    } const points[] = {
        {{1, 0, 0}, {5, 6, 7}},   // the handle lands on the position
        {{2, 0, 0}, {5, 8, 7}},   // x scaled by 2, rolled onto y
        {{1, 1, 0}, {2, 6, 7}},   // y scaled by 3, rolled onto -x
        {{1, 0, 1}, {5, 6, 8}},   // z untouched
    };
    for (const auto& p : points) {
        const Point got = Transform(mat_sp, p.local);
        EXPECT_NEAR(got.x, p.world.x, 1e-5f);
        EXPECT_NEAR(got.y, p.world.y, 1e-5f);
        EXPECT_NEAR(got.z, p.world.z, 1e-5f);
    }
}

TEST(SpriteMatrices, ViewMode2KeepsItsTurnAndOnlyScales) {
    TMatrix camera;
    camera.LoadIdentity();
    camera.RotateYaw(90);
    TMatrix mat;
    mat.LoadIdentity();
    mat.Translate(5, 6, 7);
    mat.RotatePitch(30);
    const TMatrix own = mat;
    TMatrix mat_sp;
    TSpriteView view;
    view.view_mode = 2;
    view.angle = 45;
    view.handle_x = 1;
    view.scale_x = 2;

    // In view mode 2 the camera, the angle and the handle are all ignored: mat keeps its own
    // pitch, and mat_sp is mat scaled by (2, 1, 1).
    SpriteMatrices(camera, view, mat, mat_sp);
    EXPECT_TRUE(SameMatrix(mat, own, 1e-4f));
    TMatrix expected = own;
    expected.Scale(2, 1, 1);
    EXPECT_TRUE(SameMatrix(mat_sp, expected, 1e-4f));
}

}  // namespace
}  // namespace korvelle_test
