// The inspector over the engine's sample scene on a real display: the red overlays over the
// selected entity and the title and panel text over the picture, read back from the frame.
// Skipped where no display can be opened, unless the test script has started a virtual one.

#include <gtest/gtest.h>

#include <vector>

#include "debug_fixture.h"
#include "prismatek/commands/prismatek.h"
#include "support/pixels.h"

namespace korvelle_test {
namespace {

constexpr int kWidth = 640, kHeight = 480;

int CountWhite(const std::vector<Rgb>& pixels) {
    int n = 0;
    for (const Rgb& p : pixels) n += p[0] > 240 && p[1] > 240 && p[2] > 240;
    return n;
}

class InspectorOnScreen : public EngineGLTestOn<DebugStateTest> {
protected:
    platform::DisplayRequest Request() const override { return {.width = kWidth, .height = kHeight}; }
    void SetUp() override {
        EngineGLTestOn<DebugStateTest>::SetUp();
        if (!IsSkipped() && !HasFatalFailure()) BuildSampleScene();
    }

    // The sample program's scene without its pictures: a red full-bright cube ahead, a lit
    // sphere below left carrying a cylinder, a cone below right.
    void BuildSampleScene() {
        camera = CreateCamera(nullptr);
        CameraClsColor(camera, 16, 24, 48);
        CameraRange(camera, 0.5f, 100);
        auto sun = CreateLight(1, nullptr);
        RotateEntity(sun, 40, 30, 0, 1);
        AmbientLight(60, 60, 60);
        auto cube = CreateCube(nullptr);
        PositionEntity(cube, 0, 0, 6, 1);
        RotateEntity(cube, 25, 35, 0, 1);
        EntityColor(cube, 255, 0, 0);
        EntityFX(cube, 1);
        sphere = CreateSphere(16, nullptr);
        NameEntity(sphere, "sphere");
        PositionEntity(sphere, -3, -2.5f, 9, 1);
        EntityColor(sphere, 80, 160, 255);
        auto cone = CreateCone(12, 1, nullptr);
        PositionEntity(cone, 3, -2.5f, 9, 1);
        EntityColor(cone, 240, 220, 60);
        cylinder = CreateCylinder(12, 1, sphere);
        NameEntity(cylinder, "cylinder");
        PositionEntity(cylinder, 0, 2, 0, 0);
        ScaleEntity(cylinder, 0.4f, 0.4f, 0.4f, 0);
        EntityColor(cylinder, 200, 120, 220);
    }

    // One frame: the world, then the inspector over it. The overlays it moves show in the
    // world from the next frame on.
    TEntityPtr Frame() {
        RenderWorld();
        return prismatek::TDebug::DebugEntity(sphere, camera, keys);
    }

    TCameraPtr camera;
    TMeshPtr sphere;
    TMeshPtr cylinder;
};

TEST_F(InspectorOnScreen, MarksTheSelectionInRedAndWritesItsPanelOverTheScene) {
    keys.TapKey(platform::key::KeypadAdd);
    keys.TapKey(platform::key::Keypad0 + 3);
    ASSERT_EQ(Frame(), cylinder);
    ASSERT_EQ(Frame(), cylinder);

    // The cylinder's middle on screen, a little up and left of its "O".
    CameraProject(camera, EntityX(cylinder, 1), EntityY(cylinder, 1), EntityZ(cylinder, 1));
    const int x = static_cast<int>(ProjectedX()) - 3, y = static_cast<int>(ProjectedY()) - 3;
    const Rgb marked = PixelAt(x, y);
    const int title_white = CountWhite(ReadPixels(0, 0, 320, 16));
    const int panel_white = CountWhite(ReadPixels(0, 80, 400, 160));

    keys.TapKey(platform::key::Keypad0);  // the overlays hidden
    Frame();
    Frame();
    const Rgb plain = PixelAt(x, y);

    // Unmarked, the selected cylinder shows white. The copy (half red, drawn through
    // everything) and the sphere (a quarter red) turn it red; with zero normals the copy
    // takes only the ambient light, so the red is a dark one.
    EXPECT_NEAR(plain[0], plain[1], 16);
    EXPECT_NEAR(plain[0], plain[2], 16);
    EXPECT_GT(marked[0], marked[1] + 40);
    EXPECT_GT(marked[0], marked[2] + 40);
    EXPECT_LT(marked[1], plain[1] - 80);
    EXPECT_GT(title_white, 200);  // "Entity: 1/1. Name: cylinder. Class: Mesh"
    EXPECT_GT(panel_white, 400);  // two columns of brush lines
    EXPECT_EQ(CountWhite(ReadPixels(600, 300, 40, 40)), 0);  // nothing drawn where no text goes
}

}  // namespace
}  // namespace korvelle_test
