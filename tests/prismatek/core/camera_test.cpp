// Cameras without a display: setters, the camera list, copies, the saved projection and
// view, frustum culling and point projection against hand results.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "prismatek/core/pivot.h"
#include "prismatek/meshes/mesh.h"
#include "render_fixture.h"

namespace korvelle_test {
namespace {

// Copies the static camera list, in its current order, as raw pointers so it can be compared with
// an expected order.
std::vector<TCamera*> CameraList() {
    std::vector<TCamera*> out;
    for (const auto& c : TCamera::cam_list) out.push_back(static_cast<TCamera*>(c.get()));
    return out;
}

TEST_F(RenderTest, SettersStoreTheirValues) {
    // The viewport's y is flipped against TGlobal::height, so the height is set before the first
    // CameraViewport call.
    TGlobal::height = 768;
    auto camera = Camera();
    // A viewport filling the whole 768 height flips to y 0.
    camera->CameraViewport(0, 0, 1024, 768);
    EXPECT_EQ(camera->vy, 0);
    // The flipped y is height - y - vheight, here 768 - 20 - 100 = 648.
    camera->CameraViewport(10, 20, 200, 100);
    EXPECT_EQ(camera->vx, 10);
    EXPECT_EQ(camera->vy, 648);  // flipped to GL's bottom-left origin
    EXPECT_EQ(camera->vwidth, 200);
    EXPECT_EQ(camera->vheight, 100);

    // Components are divided by 255: 51 becomes 0.2, 102 becomes 0.4 and 510 becomes 2.
    camera->CameraClsColor(255, 51, 0);
    camera->CameraFogColor(0, 102, 510);
    EXPECT_FLOAT_EQ(camera->cls_r, 1.0f);
    EXPECT_FLOAT_EQ(camera->cls_g, 0.2f);
    EXPECT_FLOAT_EQ(camera->fog_g, 0.4f);
    EXPECT_FLOAT_EQ(camera->fog_b, 2.0f);  // not clamped
    // These setters store their arguments as given, with no range check, so projection mode 2 and
    // fog mode -1 are kept.
    camera->CameraClsMode(0, 2);
    camera->CameraRange(0.5f, 50);
    camera->CameraFogRange(3, 4);
    camera->CameraZoom(2);
    camera->CameraProjMode(2);
    camera->CameraFogMode(-1);
    EXPECT_EQ(camera->cls_color, 0);
    EXPECT_EQ(camera->cls_zbuffer, 2);
    EXPECT_EQ(camera->range_near, 0.5f);
    EXPECT_EQ(camera->range_far, 50.0f);
    EXPECT_EQ(camera->fog_range_far, 4.0f);
    EXPECT_EQ(camera->zoom, 2.0f);
    EXPECT_EQ(camera->proj_mode, 2);
    EXPECT_EQ(camera->fog_mode, -1);
}

TEST_F(RenderTest, TheViewClearsOnlyForTheValueOneAndFogsForModesAboveZero) {
    auto camera = Camera();
    camera->CameraViewport(10, 20, 200, 100);
    camera->CameraClsColor(255, 0, 51);
    camera->CameraFogRange(5, 50);
    camera->CameraFogColor(0, 255, 0);
    struct Case {
        int colour, depth, fog;
        bool clears_colour, clears_depth, fogged;
    };
    // Only colour mode 1 clears colour, and only depth mode 1 clears depth: 0 and 2 both leave the
    // buffer alone. Fog modes 1 and 2 fog, while 0 and -1 do not.
    const Case cases[] = {{1, 1, 1, true, true, true}, {0, 1, 0, false, true, false},
                          {2, 0, -1, false, false, false}, {1, 2, 2, true, false, true}};
    for (const Case& c : cases) {
        camera->CameraClsMode(c.colour, c.depth);
        camera->CameraFogMode(c.fog);
        const TCameraView view = camera->View();
        EXPECT_EQ(view.clear_colour_buffer, c.clears_colour) << c.colour;
        EXPECT_EQ(view.clear_depth_buffer, c.clears_depth) << c.depth;
        EXPECT_EQ(view.fog, c.fogged) << c.fog;
    }
    const TCameraView view = camera->View();
    // On the fixture's 600-high display, the flipped y is 600 - 20 - 100 = 480.
    EXPECT_EQ((std::array<int, 4>{view.x, view.y, view.width, view.height}), (std::array<int, 4>{10, 480, 200, 100}));
    // The clear colour 255, 0, 51 arrives as 1, 0, 0.2.
    EXPECT_EQ(view.clear_colour, (std::array<float, 3>{1, 0, 0.2f}));
    EXPECT_EQ(view.fog_colour, (std::array<float, 3>{0, 1, 0}));
    EXPECT_EQ(view.fog_start, 5.0f);
    EXPECT_EQ(view.fog_end, 50.0f);
}

TEST_F(RenderTest, CreationListsTheCameraWithTheDisplayAsViewport) {
    auto parent = TPivot::CreatePivot(nullptr);
    // The parent is placed globally before the camera exists, so the camera's world z of 3 comes
    // from the parent alone.
    parent->PositionEntity(1, 2, 3, 1);
    auto camera = TCamera::CreateCamera(parent);
    EXPECT_EQ(camera->EntityClass(), "Camera");
    EXPECT_EQ(camera->GetParent(), parent);
    EXPECT_FLOAT_EQ(camera->EntityZ(1), 3.0f);
    // A new camera's viewport is the whole display, 800 by 600 in this fixture.
    EXPECT_EQ((std::array<int, 4>{camera->vx, camera->vy, camera->vwidth, camera->vheight}),
              (std::array<int, 4>{0, 0, 800, 600}));
    EXPECT_EQ(CameraList(), std::vector<TCamera*>{camera.get()});
    EXPECT_EQ(camera->mod_mat, (std::array<double, 16>{}));  // nothing saved before the first view
}

TEST_F(RenderTest, OrderSortsTheCameraListAndFreeingLeavesIt) {
    auto a = Camera();
    auto b = Camera();
    auto c = Camera();
    // Higher orders come first and equal orders keep creation order, so the list reads c (2), b
    // (0), a (-1).
    c->EntityOrder(2);
    a->EntityOrder(-1);
    EXPECT_EQ(CameraList(), (std::vector<TCamera*>{c.get(), b.get(), a.get()}));
    // Freeing takes the camera out of the list.
    b->FreeEntity();
    b->FreeEntity();  // harmless
    EXPECT_EQ(CameraList(), (std::vector<TCamera*>{c.get(), a.get()}));
    b->EntityOrder(5);  // a freed camera stays out of the list
    EXPECT_EQ(CameraList().size(), 2u);

    auto parent = TPivot::CreatePivot(nullptr);
    auto child = TCamera::CreateCamera(parent);
    // Freeing a parent also removes its camera child from the camera list.
    parent->FreeEntity();
    EXPECT_EQ(CameraList(), (std::vector<TCamera*>{c.get(), a.get()}));
}

TEST_F(RenderTest, CopyTakesEveryCameraSettingAndStartsUnrendered) {
    auto source = Camera(2, 200);
    source->CameraViewport(10, 20, 300, 200);
    source->CameraClsColor(10, 20, 30);
    source->CameraClsMode(0, 1);
    source->CameraZoom(1.5f);
    source->CameraProjMode(2);
    source->CameraFogMode(1);
    source->CameraFogColor(40, 50, 60);
    source->CameraFogRange(5, 6);
    source->EntityOrder(3);
    source->PositionEntity(1, 2, 3, 1);
    // Update saves the source's projection and viewport, which the copy does not take.
    source->Update();

    auto copy = std::static_pointer_cast<TCamera>(source->CopyEntity(nullptr));
    EXPECT_EQ(std::tie(copy->vx, copy->vy, copy->vwidth, copy->vheight, copy->cls_color, copy->cls_zbuffer,
                       copy->proj_mode, copy->fog_mode, copy->order),
              std::tie(source->vx, source->vy, source->vwidth, source->vheight, source->cls_color,
                       source->cls_zbuffer, source->proj_mode, source->fog_mode, source->order));
    EXPECT_EQ(std::tie(copy->cls_r, copy->cls_g, copy->cls_b, copy->range_near, copy->range_far, copy->zoom,
                       copy->fog_r, copy->fog_g, copy->fog_b, copy->fog_range_near, copy->fog_range_far),
              std::tie(source->cls_r, source->cls_g, source->cls_b, source->range_near, source->range_far,
                       source->zoom, source->fog_r, source->fog_g, source->fog_b, source->fog_range_near,
                       source->fog_range_far));
    EXPECT_FLOAT_EQ(copy->EntityX(1), 1.0f);
    // The saved projection and frustum start empty on the copy until it has been updated itself.
    EXPECT_EQ(copy->proj_mat, (std::array<double, 16>{}));
    EXPECT_EQ(copy->frustum, TPlanes{});
    // A positive order goes before the cameras of equal order.
    EXPECT_EQ(CameraList(), (std::vector<TCamera*>{copy.get(), source.get()}));

    // Once the copy is updated, its projection and viewport match the source's, because every
    // input to them was copied.
    copy->Update();
    EXPECT_EQ(copy->proj_mat, source->proj_mat);
    EXPECT_EQ(copy->viewport, source->viewport);
}

// ---- The saved projection -----------------------------------------------------------------

TEST_F(RenderTest, ZoomOneSeesNinetyDegreesAcrossWhateverTheAspect) {
    struct Case {
        int width, height;
        float zoom;
        int mode;
        double x_scale, y_scale;  // proj_mat[0], proj_mat[5]
    };
    // The horizontal scale is the zoom alone, and the vertical scale is the zoom times width over
    // height. At zoom 1 the horizontal field is therefore 90 degrees whatever the aspect: 800 by
    // 600 gives 1 and 1.333.
    const Case cases[] = {
        {800, 600, 1, 1, 1.0, 800.0 / 600},
        {600, 800, 1, 1, 1.0, 600.0 / 800},
        {800, 600, 2, 1, 2.0, 2 * 800.0 / 600},
        // Orthographic over the perspective extents at the near plane (near 1: 2 wide).
        {800, 600, 1, 2, 1.0, 800.0 / 600},
        {800, 600, 1, 0, 1.0, 1.0},  // no projection: the identity
    };
    for (const Case& c : cases) {
        auto camera = Camera();
        camera->CameraViewport(0, 0, c.width, c.height);
        camera->CameraZoom(c.zoom);
        camera->CameraProjMode(c.mode);
        camera->Update();
        EXPECT_NEAR(camera->proj_mat[0], c.x_scale, 1e-5) << c.width << "x" << c.height << " mode " << c.mode;
        EXPECT_NEAR(camera->proj_mat[5], c.y_scale, 1e-5) << c.width << "x" << c.height << " mode " << c.mode;
        // Each case's camera is freed, so only one camera is listed at a time.
        camera->FreeEntity();
    }
}

TEST_F(RenderTest, ViewIsTheInverseOfTheCameraPlacement) {
    auto camera = Camera();
    camera->PositionEntity(1, 2, 3, 1);
    camera->TurnEntity(0, 90, 0, 1);
    camera->Update();
    TMatrix product = camera->mat;
    TMatrix view;
    // mod_mat is read with index i at row i / 4 and column i % 4. The camera's world matrix times
    // this view matrix is the identity only if the view is its inverse.
    for (int i = 0; i < 16; ++i) view.grid[i / 4][i % 4] = static_cast<float>(camera->mod_mat[i]);
    product.Multiply(view);
    TMatrix identity;
    identity.LoadIdentity();
    EXPECT_TRUE(SameMatrix(product, identity, 1e-4f));
    EXPECT_EQ(camera->viewport, (std::array<int, 4>{0, 0, 800, 600}));
}

// ---- Frustum culling ---------------------------------------------------------------------

// Near 1 and far 3 keep the plane arithmetic exact, so touching cases are exact too.
TEST_F(RenderTest, FrustumTestAgainstHandResults) {
    struct Case {
        const char* what;
        Point centre;
        float radius;
        float expected;  // < 0: any positive value
    };
    // A sphere outside any plane answers 0. Otherwise the answer is the centre's distance in front
    // of the near plane plus the radius: z 2 gives 1 + 0.5 = 1.5, and z 3.5 gives 2.5 + 1 = 3.5.
    // Touching the near plane from behind comes to exactly -1 + 1 = 0.
    const Case cases[] = {
        {"inside", {0, 0, 2}, 0.5f, 1.5f},
        {"touching the near plane from behind", {0, 0, 0}, 1.0f, 0.0f},
        {"straddling the near plane", {0, 0, 1}, 0.5f, 0.5f},
        {"beyond the far plane", {0, 0, 4.5f}, 1.0f, 0.0f},
        {"reaching back over the far plane", {0, 0, 3.5f}, 1.0f, 3.5f},
        {"right of the view", {5, 0, 2}, 1.0f, 0.0f},
        {"overlapping the right edge", {2.5f, 0, 2}, 1.0f, 1.0f + 1.0f},
        {"above the view", {0, 5, 2}, 1.0f, 0.0f},
    };
    // Near 1, far 3 and a square viewport, so both axes see 90 degrees and at z 2 the edges lie at
    // ±2. The right-edge case centred at 2.5 is about 0.35 past that edge, inside its radius 1.
    auto camera = Camera(1, 3);
    camera->CameraViewport(0, 0, 600, 600);
    camera->Update();
    auto pivot = TPivot::CreatePivot(nullptr);
    for (const Case& c : cases) {
        pivot->PositionEntity(c.centre.x, c.centre.y, c.centre.z, 1);
        pivot->cull_radius = -c.radius;  // its size is what counts
        EXPECT_NEAR(camera->EntityInFrustum(pivot), c.expected, 1e-5f) << c.what;
    }
    // A null entity answers 0.
    EXPECT_EQ(camera->EntityInFrustum(nullptr), 0.0f);
}

TEST_F(RenderTest, MeshSphereCentresOnItsBoxAndTakesTheLargestScaleMagnitude) {
    auto camera = Camera();
    camera->Update();
    auto mesh = TTestDrawable::Create("mesh", nullptr);
    mesh->PositionEntity(0, 0, -1.5f, 1);  // 2.5 behind the near plane
    mesh->ScaleEntity(1, 1, 1, 1);          // radius 1: wholly behind
    EXPECT_EQ(camera->EntityInView(mesh), 0.0f);
    // The view test asks the mesh for its bounds exactly once.
    EXPECT_EQ(mesh->bounds_calls, 1);
    for (const float sx : {3.0f, -3.0f}) {  // a mirrored mesh reaches as far
        mesh->ScaleEntity(sx, 1, 1, 1);
        EXPECT_GT(camera->EntityInView(mesh), 0.0f) << sx;
        // For a mesh, EntityInFrustum and EntityInView give the same answer.
        EXPECT_EQ(camera->EntityInFrustum(mesh), camera->EntityInView(mesh)) << sx;
    }
}

TEST_F(RenderTest, ViewTestRefreshesAMeshsBoundsFirst) {
    auto camera = Camera();
    camera->Update();
    auto cube = TMesh::CreateCube(nullptr);
    cube->PositionEntity(0, 0, 3, 1);
    EXPECT_GT(camera->EntityInView(cube), 0.0f);
    cube->PositionMesh(0, 0, -6);  // the geometry now sits behind the camera
    // The cube is found behind the camera, and reset_bounds is back at 0, so the bounds were
    // recomputed from the moved geometry before the test.
    EXPECT_EQ(camera->EntityInView(cube), 0.0f);
    EXPECT_EQ(cube->reset_bounds, 0);
}

// ---- Projection of points ------------------------------------------------------------------

TEST_F(RenderTest, ProjectsToPixelsFromTheViewportTopLeft) {
    struct Case {
        Point world;
        float x, y;
    };
    // With a square 800 viewport, the 90-degree view at z 10 spans x from -10 to 10. So x 5 is
    // halfway to the right edge: 400 + 0.5 × 400 = 600. Screen y is measured down from the top, so
    // world y 5 gives 400 - 200 = 200.
    const Case cases[] = {
        {{0, 0, 10}, 400, 400},  // on the view axis: the middle
        {{10, 0, 10}, 800, 400},  // 45 degrees right: the right edge
        {{5, 0, 10}, 600, 400},
        {{0, 5, 10}, 400, 200},   // up is towards the top edge
    };
    auto camera = Camera();
    camera->CameraViewport(0, 0, 800, 800);
    camera->Update();
    for (const Case& c : cases) {
        camera->CameraProject(c.world.x, c.world.y, c.world.z);
        EXPECT_NEAR(TCamera::ProjectedX(), c.x, 1e-3f);
        EXPECT_NEAR(TCamera::ProjectedY(), c.y, 1e-3f);
        EXPECT_GT(TCamera::ProjectedZ(), 0.0f);
        EXPECT_LT(TCamera::ProjectedZ(), 1.0f);
    }
    camera->CameraProject(0, 0, 1);  // on the near plane
    EXPECT_NEAR(TCamera::ProjectedZ(), 0.0f, 1e-6f);
}

TEST_F(RenderTest, ProjectionUsesTheViewportOffsetAndNeedsARenderedView) {
    TGlobal::height = 768;
    auto camera = Camera();
    camera->CameraViewport(10, 20, 200, 100);
    camera->CameraProject(0, 0, 10);  // never rendered: nothing to project with
    // Without a saved projection, only the viewport offset shows: -10 for x, 768 - 20 = 748 for y,
    // and depth 0.
    EXPECT_EQ(TCamera::ProjectedX(), -10.0f);
    EXPECT_EQ(TCamera::ProjectedY(), 748.0f);
    EXPECT_EQ(TCamera::ProjectedZ(), 0.0f);

    camera->Update();
    camera->CameraProject(0, 0, 10);
    // After an update, a point on the view axis lands in the middle of the 200 by 100 viewport,
    // measured from the viewport's own top-left.
    EXPECT_NEAR(TCamera::ProjectedX(), 100.0f, 1e-3f);
    EXPECT_NEAR(TCamera::ProjectedY(), 50.0f, 1e-3f);
}

TEST_F(RenderTest, PickForwardsToPickingWhenThere) {
    auto camera = Camera();
    // With no picking hook set, CameraPick answers null.
    EXPECT_EQ(camera->CameraPick(1, 2), nullptr);
    auto target = TPivot::CreatePivot(nullptr);
    // The hook receives the camera and both coordinates unchanged, and CameraPick answers whatever
    // the hook returns.
    TCamera::camera_pick = [&](const std::shared_ptr<TCamera>& c, float x, float y) -> std::shared_ptr<TEntity> {
        return c == camera && x == 1 && y == 2 ? target : nullptr;
    };
    EXPECT_EQ(camera->CameraPick(1, 2), target);
}

}  // namespace
}  // namespace korvelle_test
