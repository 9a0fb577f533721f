// The GL side of lights, on a real context: what creation sets once, what each view loads,
// and which GL lights stay on as lights come and go.

#include <gtest/gtest.h>

#include "platform/gl.h"
#include "prismatek/core/light.h"
#include "support/engine_test.h"

namespace korvelle_test {
namespace {

class LightsOnGL : public EngineGLTest {
protected:
    static void View() {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        for (const auto& light : TLight::light_list) light->Update();
    }

    static bool On(int k) { return glIsEnabled(GL_LIGHT0 + k) == GL_TRUE; }

    static float Param(int k, GLenum name, int element = 0) {
        GLfloat values[4] = {};
        glGetLightfv(GL_LIGHT0 + k, name, values);
        return values[element];
    }
};

TEST_F(LightsOnGL, CreationViewsAndFreeingKeepTheGLLightsInStep) {
    auto directional = TLight::CreateLight(1, nullptr);
    auto point = TLight::CreateLight(2, nullptr);
    auto spot = TLight::CreateLight(3, nullptr);
    EXPECT_TRUE(On(0) && On(1) && On(2));
    EXPECT_FALSE(On(3));
    EXPECT_EQ(Param(0, GL_SPECULAR), 1.0f);
    EXPECT_EQ(Param(0, GL_CONSTANT_ATTENUATION), 1.0f);  // only the specular colour is set
    EXPECT_EQ(Param(1, GL_CONSTANT_ATTENUATION), 0.0f);
    EXPECT_EQ(Param(2, GL_SPOT_EXPONENT), 10.0f);

    point->PositionEntity(1, 2, 3, 0);
    point->LightRange(50);
    point->LightColor(255, 0, 0);
    spot->LightConeAngles(30, 60);
    View();
    EXPECT_EQ(Param(0, GL_POSITION, 3), 0.0f);  // a direction
    EXPECT_FLOAT_EQ(Param(1, GL_POSITION, 0), 1.0f);
    EXPECT_FLOAT_EQ(Param(1, GL_POSITION, 2), -3.0f);  // right-handed in GL
    EXPECT_FLOAT_EQ(Param(1, GL_LINEAR_ATTENUATION), 0.02f);
    EXPECT_EQ(Param(1, GL_DIFFUSE, 1), 0.0f);
    EXPECT_EQ(Param(2, GL_SPOT_CUTOFF), 30.0f);

    point->HideEntity();
    View();
    EXPECT_FALSE(On(1));
    point->ShowEntity();
    View();
    EXPECT_TRUE(On(1));

    // The two left take GL lights 0 and 1, each with its own kind's settings.
    directional->FreeEntity();
    EXPECT_FALSE(On(2));
    View();
    EXPECT_TRUE(On(0) && On(1));
    EXPECT_FALSE(On(2));
    EXPECT_EQ(Param(0, GL_CONSTANT_ATTENUATION), 0.0f);
    EXPECT_EQ(Param(0, GL_SPOT_CUTOFF), 180.0f);
    EXPECT_EQ(Param(1, GL_SPOT_CUTOFF), 30.0f);
}

}  // namespace
}  // namespace korvelle_test
