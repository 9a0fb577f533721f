// The engine's graphics set-up, render pass and 2D overlay on a real display: known scenes
// are drawn and their pixels read back. Skipped when no display can be opened, unless
// the test script has started a virtual display.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/gl.h"
#include "prismatek/core/flint2d.h"
#include "prismatek/core/hardware.h"
#include "prismatek/surfaces/texture.h"
#include "render_fixture.h"
#include "support/pixels.h"

namespace korvelle_test {
namespace {

constexpr int kSize = 64;

struct Probe {
    int x, y;
    Rgb colour;
};

void ExpectPixels(std::initializer_list<Probe> probes) {
    for (const Probe& p : probes) EXPECT_EQ(PixelAt(p.x, p.y), p.colour) << "at " << p.x << ", " << p.y;
}

// A flat square from (-1, -1) to (1, 1) in its own space, unlit, in one colour.
void DrawSquare(TTestDrawable& d, Rgb colour) {
    glPushMatrix();
    glMultMatrixf(d.mat.Data());
    glDisable(GL_LIGHTING);
    glColor3ub(static_cast<GLubyte>(colour[0]), static_cast<GLubyte>(colour[1]), static_cast<GLubyte>(colour[2]));
    glBegin(GL_QUADS);
    glVertex3f(-1, -1, 0);
    glVertex3f(1, -1, 0);
    glVertex3f(1, 1, 0);
    glVertex3f(-1, 1, 0);
    glEnd();
    glEnable(GL_LIGHTING);
    glPopMatrix();
}

class RenderGLTest : public EngineGLTestOn<RenderTest> {
protected:
    void SetUp() override {
        EngineGLTestOn::SetUp();
        TGlobal::width = TGlobal::height = kSize;
    }

    // A camera at the origin over the whole display, clearing to `clear`.
    static std::shared_ptr<TCamera> ClearingCamera(Rgb clear) {
        auto camera = TCamera::CreateCamera(nullptr);
        camera->CameraClsColor(static_cast<float>(clear[0]), static_cast<float>(clear[1]),
                               static_cast<float>(clear[2]));
        return camera;
    }

    // A square of `colour` two units in front of the camera: columns and rows 16 to 47.
    static std::shared_ptr<TTestDrawable> Square(Rgb colour) {
        auto square = TTestDrawable::Create("square", nullptr);
        square->PositionEntity(0, 0, 2, 1);
        square->draw = [colour](TTestDrawable& d) { DrawSquare(d, colour); };
        return square;
    }
};

const Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

TEST_F(RenderGLTest, SetUpRecordsTheDisplayAndTheDriver) {
    EXPECT_EQ(TGlobal::depth, 0);
    EXPECT_EQ(TGlobal::mode, 2);
    EXPECT_EQ(TGlobal::rate, 60);
    EXPECT_FALSE(THardwareInfo::Vendor.empty());
    EXPECT_FALSE(THardwareInfo::Extensions.empty());
    EXPECT_GE(THardwareInfo::MaxTexSize, 64);
    EXPECT_GE(THardwareInfo::MaxLights, 8);
    EXPECT_EQ(TGlobal::vbo_enabled, THardwareInfo::VBOSupport);
    for (GLenum cap : {GL_LIGHTING, GL_DEPTH_TEST, GL_CULL_FACE, GL_SCISSOR_TEST, GL_NORMALIZE, GL_VERTEX_ARRAY,
                       GL_COLOR_ARRAY, GL_NORMAL_ARRAY})
        EXPECT_TRUE(glIsEnabled(cap)) << cap;
}

TEST_F(RenderGLTest, CamerasClearTheirOwnViewportsAsTheirModesSay) {
    auto whole = ClearingCamera(kRed);
    auto corner = ClearingCamera(kGreen);
    corner->CameraViewport(8, 4, 16, 12);  // from the top-left
    TGlobal::RenderWorld();
    ExpectPixels({{10, 6, kGreen}, {23, 15, kGreen}, {24, 15, kRed}, {10, 16, kRed}, {60, 60, kRed}});

    struct Case {
        int colour, depth;
        Rgb seen;
    };
    const Case cases[] = {{0, 0, kRed}, {0, 1, kRed}, {2, 1, kRed}, {1, 0, kBlue}, {1, 1, kBlue}};
    corner->FreeEntity();
    for (const Case& c : cases) {
        whole->CameraClsColor(255, 0, 0);
        whole->CameraClsMode(1, 1);
        TGlobal::RenderWorld();
        whole->CameraClsColor(0, 0, 255);
        whole->CameraClsMode(c.colour, c.depth);  // only the value 1 clears
        TGlobal::RenderWorld();
        EXPECT_EQ(PixelAt(32, 32), c.seen) << c.colour << ", " << c.depth;
    }
}

TEST_F(RenderGLTest, SquareDrawsThroughTheRenderPass) {
    ClearingCamera(kBlack);
    auto square = Square(kBlue);
    TGlobal::RenderWorld();
    ExpectPixels({{32, 32, kBlue}, {16, 32, kBlue}, {15, 32, kBlack}, {47, 47, kBlue}, {48, 47, kBlack}});

    square->PositionEntity(0, 0, -2, 1);  // behind the camera: culled, not drawn
    TGlobal::RenderWorld();
    EXPECT_EQ(PixelAt(32, 32), kBlack);
}

TEST_F(RenderGLTest, AntiAliasingAveragesThePassesAtTheEdges) {
    ClearingCamera(kBlack);
    Square(kBlue);
    GLint accum_bits = 0;
    glGetIntegerv(GL_ACCUM_RED_BITS, &accum_bits);
    if (accum_bits == 0) GTEST_SKIP() << "the display has no accumulation buffer";

    TGlobal::AntiAlias(4);
    TGlobal::RenderWorld();
    constexpr int kTolerance = 8;  // the accumulation buffer rounds
    EXPECT_PRED3(Near, PixelAt(32, 32), kBlue, kTolerance);
    EXPECT_PRED3(Near, PixelAt(8, 32), kBlack, kTolerance);
    // Column 16 starts on the square's edge: two of the four offsets cover its centre.
    const int edge = PixelAt(16, 32)[2];
    EXPECT_GT(edge, 40);
    EXPECT_LT(edge, 220);

    // Text after the frame is drawn once, over the averaged picture.
    TFlint2D::Text(0, 0, "@@@@@@@@");
    bool white_found = false;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x) white_found |= PixelAt(x, y) == kWhite;
    EXPECT_TRUE(white_found);
}

TEST_F(RenderGLTest, AntiAliasingAveragesTheWholeDisplayWhateverViewportCameLast) {
    GLint accum_bits = 0;
    glGetIntegerv(GL_ACCUM_RED_BITS, &accum_bits);
    if (accum_bits == 0) GTEST_SKIP() << "the display has no accumulation buffer";
    ClearingCamera(kBlack);
    Square(kBlue);
    ClearingCamera(kGreen)->CameraViewport(56, 56, 8, 8);  // last, in the bottom-right corner

    TGlobal::AntiAlias(4);
    for (int frame = 0; frame < 2; ++frame) {  // the second frame's clear meets the first's box
        TGlobal::RenderWorld();
        EXPECT_PRED3(Near, PixelAt(32, 32), kBlue, 8) << frame;
        EXPECT_PRED3(Near, PixelAt(56, 56), kGreen, 8) << frame;
        // The square's edge away from the small camera shows the average of the passes.
        const int edge = PixelAt(16, 32)[2];
        EXPECT_GT(edge, 40) << frame;
        EXPECT_LT(edge, 220) << frame;
    }
}

TEST_F(RenderGLTest, TextIsWhiteWhateverThe2DColour) {
    ClearingCamera(kBlack);
    TGlobal::RenderWorld();
    platform::SetColor(255, 0, 0);
    TFlint2D::Text(4, 2, "#");
    int white = 0, other = 0;
    for (const Rgb& p : ReadPixels(0, 0, 16, 20)) {
        if (p == kWhite) {
            ++white;
        } else if (p != kBlack) {
            ++other;
        }
    }
    platform::SetColor(255, 255, 255);
    EXPECT_GT(white, 8);
    EXPECT_EQ(other, 0);
}

TEST_F(RenderGLTest, TextWritesWhiteGlyphsAndLeavesThe3DState) {
    ClearingCamera(kBlack);
    TGlobal::RenderWorld();
    TFlint2D::Text(4, 2, "");
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(PixelAt(x, y), kBlack);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

    TFlint2D::Text(4, 2, "#");
    int white = 0, other = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const Rgb p = PixelAt(x, y);
            const bool inside = x >= 4 && x < 12 && y >= 2 && y < 18;
            if (p == kWhite && inside) ++white;
            if (p != kBlack && (!inside || p != kWhite)) ++other;
        }
    EXPECT_GT(white, 8);
    EXPECT_EQ(other, 0);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_F(RenderGLTest, SlateSwitchingRestoresThe2DStateAndThe3DStateInTurn) {
    GLint depth_before = 0;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth_before);
    for (int round = 0; round < 2; ++round) {
        TFlint2D::BeginSlate2D();
        // The platform's 2D state: no depth test, no lighting.
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
        glEnable(GL_TEXTURE_2D);  // as 2D image drawing may leave it
        TFlint2D::EndSlate2D();

        for (GLenum cap : {GL_LIGHTING, GL_DEPTH_TEST, GL_FOG, GL_CULL_FACE, GL_SCISSOR_TEST, GL_NORMALIZE,
                           GL_VERTEX_ARRAY, GL_COLOR_ARRAY, GL_NORMAL_ARRAY})
            EXPECT_TRUE(glIsEnabled(cap)) << cap;
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        GLint value = 0;
        glGetIntegerv(GL_DEPTH_FUNC, &value);
        EXPECT_EQ(value, GL_LEQUAL);
        glGetIntegerv(GL_ALPHA_TEST_FUNC, &value);
        EXPECT_EQ(value, GL_GEQUAL);
        glGetIntegerv(GL_LIGHT_MODEL_COLOR_CONTROL, &value);
        EXPECT_EQ(value, GL_SEPARATE_SPECULAR_COLOR);
        glGetIntegerv(GL_LIGHT_MODEL_LOCAL_VIEWER, &value);
        EXPECT_EQ(value, 1);
        GLfloat reference = 0;
        glGetFloatv(GL_ALPHA_TEST_REF, &reference);
        EXPECT_FLOAT_EQ(reference, 0.5f);
        glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &value);
        EXPECT_EQ(value, depth_before);  // one saved level, as after set-up
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(RenderGLTest, WireframeSwitchesFrontFacesOnly) {
    GLint modes[2] = {};
    TGlobal::Wireframe(1);
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], GL_LINE);
    EXPECT_EQ(modes[1], GL_FILL);
    TGlobal::Wireframe(0);
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], GL_FILL);
}

}  // namespace
}  // namespace korvelle_test
