#pragma once
// The fixture of every engine test that touches the engine's program-wide state: each test
// starts from the engine as StartEngine leaves it and leaves it so (ResetEngine), and
// engine tests that draw share one display for the whole test program.

#include <gtest/gtest.h>

#include "platform/display.h"
#include "prismatek/core/camera.h"
#include "prismatek/core/global.h"
#include "prismatek/core/light.h"
#include "prismatek/prismatek.h"
#include "support/gl_fixture.h"

namespace korvelle_test {

// Engine tests name the engine's types as the engine's own code does.
using namespace prismatek;

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEngine(); }
    void TearDown() override {
        ResetEngine();
        // Freeing every entity gave back every GL light and left every list.
        EXPECT_EQ(TLight::no_lights, 0);
        EXPECT_TRUE(TLight::light_list.Empty());
        EXPECT_TRUE(TCamera::cam_list.Empty());
    }
};

// The display is opened by the engine's graphics set-up and stays open until the process
// ends: closing it unloads the GL driver, and the leak checker could then no longer tell
// the driver's lasting allocations (made while it drew) from ours.
template <class Fixture = EngineTest>
class EngineGLTestOn : public GLTestOn<Fixture> {
protected:
    platform::DisplayRequest Request() const override { return {.width = 64, .height = 64}; }
    bool OpenDisplay() override {
        const platform::DisplayRequest want = Request();
        if (!platform::GLReady() || platform::DisplayWidth() != want.width ||
            platform::DisplayHeight() != want.height) {
            TGlobal::Graphics3D(want.width, want.height, 32, 2, 60);
        }
        return platform::GLReady();
    }
    void CloseDisplay() override {}
};

using EngineGLTest = EngineGLTestOn<>;

}  // namespace korvelle_test
