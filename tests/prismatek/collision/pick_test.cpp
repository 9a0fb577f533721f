#include <cmath>
#include <functional>
#include <string>

#include "collision_world.h"

namespace korvelle_test {
namespace {

using Entity = std::shared_ptr<TEntity>;

// A 200 x 100 display seen through a camera at the origin looking along +z: at depth d the
// view reaches d to either side and d / 2 up and down, d / 100 to a pixel.
class CameraPickTest : public CollisionWorld {
protected:
    void SetUp() override {
        CollisionWorld::SetUp();
        saved_width_ = TGlobal::width, saved_height_ = TGlobal::height;
        TGlobal::width = 200, TGlobal::height = 100;
        camera_ = TCamera::CreateCamera(nullptr);
    }
    void TearDown() override {
        camera_ = nullptr;
        TGlobal::width = saved_width_, TGlobal::height = saved_height_;
        CollisionWorld::TearDown();
    }

    // Picks the pixel under which the world point lies.
    Entity PickAt(float x, float y, float z) {
        camera_->Update();  // as drawing the view would
        return camera_->CameraPick(100 + 100 * x / z, 50 - 100 * y / z);
    }

    std::shared_ptr<TCamera> camera_;
    int saved_width_ = 0, saved_height_ = 0;
};

struct CameraCase {
    std::string name;
    std::function<std::vector<Entity>()> build;
    Corner aim;    // a world point under the picked pixel
    int expected;  // index into what build made; -1: nothing
};

TEST_F(CameraPickTest, FindsTheNearestVisibleEntityUnderThePixel) {
    auto boxed = [](float scale) {
        auto box = Pivot(0, 0, 10);
        box->ScaleEntity(scale, scale, scale, 0);
        box->EntityPickMode(3, 0);
        return std::vector<Entity>{box};
    };
    const std::vector<CameraCase> cases = {
        {"the entity under the pixel", [] { return std::vector<Entity>{Ball(5, 0, 10), Ball(-5, 0, 10)}; },
         {-5, 0, 10}, 1},
        {"nothing under the pixel", [] { return std::vector<Entity>{Ball(5, 0, 10)}; }, {0, 3, 10}, -1},
        {"nearer wins, listed first", [] { return std::vector<Entity>{Ball(5, 2, 10), Ball(10, 4, 20)}; },
         {5, 2, 10}, 0},
        {"nearer wins, listed last", [] { return std::vector<Entity>{Ball(10, 4, 20), Ball(5, 2, 10)}; },
         {5, 2, 10}, 1},
        {"the later of a tie wins", [] { return std::vector<Entity>{Ball(5, 0, 10), Ball(5, 0, 10)}; },
         {5, 0, 10}, 1},
        {"a hidden entity is skipped",
         [] {
             auto front = Ball(5, 0, 10);
             front->HideEntity();
             return std::vector<Entity>{front, Ball(10, 0, 20)};
         },
         {5, 0, 10}, 1},
        {"a hidden parent hides its child",
         [] {
             auto parent = Pivot(0, 0, 0);
             auto child = Ball(5, 0, 10);
             child->EntityParent(parent, 1);
             parent->HideEntity();
             return std::vector<Entity>{parent, child};
         },
         {5, 0, 10}, -1},
        {"inside an unscaled box", [&] { return boxed(10); }, {0.5f, -0.5f, 9}, 0},
        {"outside the box, inside its scaled size", [&] { return boxed(10); }, {1.5f, 0, 9}, -1},
        {"beyond the far plane", [] { return std::vector<Entity>{Ball(0, 0, 2000)}; }, {0, 0, 2000}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto made = c.build();
        const Entity expected = c.expected < 0 ? nullptr : made[c.expected];
        EXPECT_EQ(PickAt(c.aim[0], c.aim[1], c.aim[2]), expected);
        EXPECT_EQ(TPick::PickedEntity(), expected);
        for (const auto& e : made) e->FreeEntity();
    }
}

TEST_F(CameraPickTest, ReportsTheFrontFaceAndTheTimeFromNearToFarPlane) {
    auto box = Pivot(0, 0, 10);
    box->EntityPickMode(3, 0);
    ASSERT_EQ(PickAt(0, 0, 10), box);
    EXPECT_NEAR(TPick::PickedZ(), 9, 1e-3);
    EXPECT_NEAR(TPick::PickedNZ(), -1, 1e-5);
    // The segment runs from the near plane at 1 to the far plane at 1000.
    EXPECT_NEAR(TPick::PickedTime(), (9.0f - 1.0f) / 999.0f, 1e-5);
}

TEST_F(CameraPickTest, ABoxOfNegativeExtentsIsHitOnItsNearFace) {
    // Each box spans -1 to 1 on every axis, given from the other corner on some axes.
    const std::array<float, 6> boxes[] = {
        {-1, -1, -1, 2, 2, 2}, {1, 1, 1, -2, -2, -2}, {-1, 1, 1, 2, -2, -2}, {1, -1, -1, -2, 2, 2}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(::testing::PrintToString(b));
        auto box = Pivot(0, 0, 10);
        box->EntityBox(b[0], b[1], b[2], b[3], b[4], b[5]);
        box->EntityPickMode(3, 0);
        ASSERT_EQ(PickAt(0.5f, -0.5f, 9), box);
        EXPECT_NEAR(TPick::PickedZ(), 9, 1e-3);
        EXPECT_NEAR(TPick::PickedNZ(), -1, 1e-5);
        EXPECT_EQ(PickAt(1.5f, 0, 9), nullptr) << "past its side";
        box->FreeEntity();
    }
}

TEST_F(CameraPickTest, ACameraNeverDrawnPicksNothing) {
    auto ball = Ball(0, 0, 10);
    ASSERT_EQ(PickAt(0, 0, 10), ball);
    auto fresh = TCamera::CreateCamera(nullptr);
    EXPECT_EQ(fresh->CameraPick(100, 50), nullptr);
    EXPECT_EQ(TPick::PickedEntity(), nullptr);
    EXPECT_EQ(TPick::PickedTime(), 1.0f);
    EXPECT_EQ(TPick::CameraPick(nullptr, 100, 50), nullptr);
}

// ---- Line and entity picks ----------------------------------------------------------------------

using PickTest = CollisionWorld;

TEST_F(PickTest, AMissAfterAHitKeepsThePointAndNormal) {
    Ball(0, 0, 10);
    ASSERT_NE(TPick::LinePick(0, 0, 0, 0, 0, 20, 0), nullptr);
    EXPECT_NEAR(TPick::PickedZ(), 9, 1e-5);
    EXPECT_EQ(TPick::LinePick(5, 0, 0, 0, 0, 20, 0), nullptr);
    EXPECT_EQ(TPick::PickedEntity(), nullptr);
    EXPECT_EQ(TPick::PickedTime(), 1.0f);
    EXPECT_NEAR(TPick::PickedZ(), 9, 1e-5);
    EXPECT_NEAR(TPick::PickedNZ(), -1, 1e-5);
}

TEST_F(PickTest, ASweptSphereTouchesWhatTheThinRayMisses) {
    auto ball = Ball(0, 0, 10);
    ball->ScaleEntity(10, 10, 10, 0);  // a sphere's radius is in world units
    EXPECT_EQ(TPick::LinePick(1.4f, 0, 0, 0, 0, 20, 0), nullptr);
    ASSERT_EQ(ball->LinePick(1.4f, 0, 0, 0, 0, 20, 0.5f), ball);
    // The point lies on the target sphere, not at the swept sphere's centre.
    EXPECT_NEAR(std::hypot(TPick::PickedX(), TPick::PickedY(), TPick::PickedZ() - 10), 1, 1e-4);
    EXPECT_EQ(TPick::LinePick(1.6f, 0, 0, 0, 0, 20, 0.5f), nullptr);
}

TEST_F(PickTest, EntityPickReachesTheRangeScaledByTheEntity) {
    auto looker = Pivot(0, 0, 0);
    looker->ScaleEntity(1, 1, 2, 0);
    auto near = Ball(0, 0, 15, 0.5f);
    EXPECT_EQ(looker->EntityPick(10), near);
    near->PositionEntity(0, 0, 25, 1);
    EXPECT_EQ(looker->EntityPick(10), nullptr);
}

TEST_F(PickTest, PolygonPicksNameSurfaceAndTriangleAndFollowTheTreeMark) {
    auto mesh = TMesh::CreateMesh(nullptr);
    mesh->CreateSurface();  // empty: uses up number 1
    auto surface = mesh->CreateSurface();
    AddTriangles(*surface, {{{{-1, -1, 10}, {-1, 1, 10}, {1, -1, 10}}}, {{{1, -1, 10}, {-1, 1, 10}, {1, 1, 10}}}});
    mesh->EntityPickMode(2, 0);

    ASSERT_EQ(TPick::LinePick(0.5f, 0.5f, 0, 0, 0, 20, 0), mesh);
    EXPECT_EQ(TPick::PickedSurface(), surface);
    EXPECT_EQ(TPick::PickedTriangle(), 1);
    EXPECT_NEAR(TPick::PickedZ(), 10, 1e-4);
    EXPECT_NEAR(TPick::PickedNZ(), -1, 1e-5);
    EXPECT_EQ(TPick::LinePick(0.5f, 0.5f, 20, 0, 0, -20, 0), nullptr) << "the back face is not hit";

    // Moving vertices through the surface leaves the tree as it was until a mesh edit marks it.
    for (int v = 0; v < surface->CountVertices(); ++v)
        surface->VertexCoords(v, surface->VertexX(v), surface->VertexY(v), 12);
    TPick::LinePick(-0.5f, -0.5f, 0, 0, 0, 20, 0);
    EXPECT_NEAR(TPick::PickedZ(), 10, 1e-4);
    EXPECT_EQ(TPick::PickedTriangle(), 0);
    auto copy = mesh->CopyEntity(nullptr);  // shares the surfaces and the tree
    mesh->EntityPickMode(0, 0);
    mesh->PositionMesh(0, 0, 1);
    ASSERT_EQ(TPick::LinePick(-0.5f, -0.5f, 0, 0, 0, 20, 0), copy);
    EXPECT_NEAR(TPick::PickedZ(), 13, 1e-4);
    EXPECT_EQ(mesh->col_tree->reset_col_tree, 0);
}

TEST_F(PickTest, EntityVisibleLooksBetweenTwoEntitiesAndRestoresTheLastPick) {
    struct Case {
        const char* name;
        int blocker_mode;    // pick mode of an entity halfway between
        bool blocker_hidden;
        int target_mode;     // pick mode of the entity looked at
        int visible;
    };
    const Case cases[] = {
        {"nothing between", 0, false, 0, 1},
        {"something between", 1, false, 0, 0},
        {"something hidden between", 1, true, 0, 1},
        {"the target itself is first", 0, false, 1, 1},
    };
    auto source = Pivot(0, 0, 0);
    // The last pick hits a triangle of a mesh's second surface, so that it has a surface and
    // a triangle for a sphere pick in between to overwrite.
    auto far_panel = Triangles({{{{100, 30, 0}, {100, 30, 1}, {100, 31, 0}}}});
    AddTriangles(*far_panel->CreateSurface(), {{{{100, 30, 0}, {100, 30, 1}, {100, 31, 0}}},
                                               {{{50, -5, -5}, {50, -5, 10}, {50, 10, -5}}}});
    far_panel->EntityPickMode(2, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto target = Pivot(0, 0, 10);
        target->EntityPickMode(c.target_mode, 0);
        auto blocker = Pivot(0, 0, 5);
        blocker->EntityPickMode(c.blocker_mode, 0);
        if (c.blocker_hidden) blocker->HideEntity();

        ASSERT_EQ(TPick::LinePick(0, 0, 0, 60, 0, 0, 0), far_panel);
        ASSERT_EQ(TPick::PickedSurface(), far_panel->GetSurface(2));
        ASSERT_EQ(TPick::PickedTriangle(), 1);
        const float before[] = {TPick::PickedX(),  TPick::PickedY(),  TPick::PickedZ(),   TPick::PickedNX(),
                                TPick::PickedNY(), TPick::PickedNZ(), TPick::PickedTime()};
        EXPECT_EQ(source->EntityVisible(source, target), c.visible);
        const float after[] = {TPick::PickedX(),  TPick::PickedY(),  TPick::PickedZ(),   TPick::PickedNX(),
                               TPick::PickedNY(), TPick::PickedNZ(), TPick::PickedTime()};
        for (int i = 0; i < 7; ++i) EXPECT_EQ(after[i], before[i]) << "value " << i;
        EXPECT_EQ(TPick::PickedEntity(), far_panel);
        EXPECT_EQ(TPick::PickedSurface(), far_panel->GetSurface(2));
        EXPECT_EQ(TPick::PickedTriangle(), 1);
        target->FreeEntity();
        blocker->FreeEntity();
    }
}

// ---- Pick settings and the pick list ------------------------------------------------------------

TEST_F(PickTest, ThePickListFollowsModesCopiesFreeingAndClearing) {
    auto a = Pivot(0, 0, 0), b = Pivot(0, 0, 0), c = Pivot(0, 0, 0);
    a->EntityPickMode(1, 0);
    b->EntityPickMode(1, 0);
    a->EntityPickMode(3, 0);  // a change between modes keeps the place
    c->EntityPickMode(0, 1);
    EXPECT_EQ(PickList(), (std::vector<Entity>{a, b}));
    EXPECT_EQ(c->obscurer, 1);

    b->EntityPickMode(0, 0);
    auto copy = a->CopyEntity(nullptr);
    EXPECT_EQ(copy->pick_mode, 3);
    EXPECT_EQ(PickList(), (std::vector<Entity>{a, copy}));
    a->FreeEntity();
    a->FreeEntity();  // a second free is harmless
    a->EntityPickMode(0, 0);
    a->EntityPickMode(1, 0);  // a freed entity does not come back
    EXPECT_EQ(PickList(), (std::vector<Entity>{copy}));

    Ball(0, 0, 10);
    ASSERT_NE(TPick::LinePick(0, 0, 0, 0, 0, 20, 0), nullptr);
    TGlobal::ClearWorld(1, 0, 0);
    EXPECT_TRUE(TPick::ent_list.Empty());
    EXPECT_EQ(TPick::PickedEntity(), nullptr);
    EXPECT_NEAR(TPick::PickedZ(), 9, 1e-5) << "the other results stay";
}

TEST_F(PickTest, AVerticalRadiusOfZeroTakesTheHorizontalOne) {
    auto e = Pivot(0, 0, 0);
    e->EntityRadius(2, 0);
    EXPECT_EQ(e->radius_y, 2);
    e->EntityRadius(2, 3);
    EXPECT_EQ(e->radius_x, 2);
    EXPECT_EQ(e->radius_y, 3);
}

}  // namespace
}  // namespace korvelle_test
