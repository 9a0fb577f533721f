/*
 * Checks lights without a GL context: creation defaults, how the setters convert their values, the
 * limit of eight lights, the live count as lights are freed, how each view numbers the GL lights,
 * and what Load builds for each kind. CreateLight adds a light both to TLight::light_list and to
 * the entity list and counts it in no_lights. The tests rely on these statics starting empty,
 * since one creation must give a count of 1.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "prismatek/core/light.h"
#include "prismatek/core/pivot.h"
#include "support/engine_test.h"
#include "support/geometry.h"

namespace korvelle_test {
namespace {

using Light = std::shared_ptr<TLight>;

class Lights : public EngineTest {
protected:
    // Cycles through kinds 1, 2 and 3 so a batch holds every kind; a count of 7 gives 1, 2, 3, 1,
    // 2, 3, 1.
    static std::vector<Light> CreateLights(int count) {
        std::vector<Light> lights;
        for (int i = 0; i < count; ++i) lights.push_back(TLight::CreateLight(1 + i % 3, nullptr));
        return lights;
    }
};

// A kind 3 light created under a pivot. Its range starts at 0.001, the reciprocal of 1000 in the
// form LightRange stores, and its outer angle at 45. The pivot and the light make two entities.
TEST_F(Lights, CreateLightMakesAListedLightWithItsDefaults) {
    auto parent = TPivot::CreatePivot(nullptr);
    parent->PositionEntity(0, 5, 0, 0);
    auto light = TLight::CreateLight(3, parent);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->EntityClass(), "Light");
    EXPECT_EQ(light->light_type, 3);
    EXPECT_FLOAT_EQ(light->range, 0.001f);
    EXPECT_EQ(light->outer_ang, 45.0f);
    EXPECT_EQ(light->GetParent(), parent);
    // EntityY with 1 reads the global position, which the light takes from the parent at y 5.
    EXPECT_FLOAT_EQ(light->EntityY(1), 5.0f);
    EXPECT_EQ(TLight::no_lights, 1);
    EXPECT_EQ(TLight::light_list.First(), light);
    EXPECT_EQ(TEntity::entity_list.Count(), 2u);
}

// LightRange stores the reciprocal, so 50 gives 0.02. Cone angles are halved, so 30 and 60 give 15
// and 30. Colours are divided by 255, so 51 gives 0.2.
TEST_F(Lights, SettersStoreTheirConvertedValues) {
    auto light = TLight::CreateLight(2, nullptr);
    light->LightRange(50);
    light->LightConeAngles(30, 60);
    light->LightColor(255, 0, 51);
    EXPECT_FLOAT_EQ(light->range, 0.02f);
    EXPECT_EQ(light->inner_ang, 15.0f);
    EXPECT_EQ(light->outer_ang, 30.0f);
    EXPECT_EQ(light->red, 1.0f);
    EXPECT_EQ(light->green, 0.0f);
    EXPECT_FLOAT_EQ(light->blue, 0.2f);
}

// Seven lights plus one copy reach eight. After that, both CreateLight and CopyEntity return null
// and leave the light list, the count and the entity list as they were. Freeing the copy makes
// room again.
TEST_F(Lights, AtMostEightExistCopiesIncluded) {
    auto lights = CreateLights(7);
    auto copy = lights[0]->CopyEntity(nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(TLight::no_lights, 8);
    EXPECT_EQ(TLight::light_list.Count(), 8u);
    EXPECT_EQ(TLight::CreateLight(1, nullptr), nullptr);
    EXPECT_EQ(lights[1]->CopyEntity(nullptr), nullptr);
    EXPECT_EQ(TLight::no_lights, 8);
    EXPECT_EQ(TLight::light_list.Count(), 8u);
    EXPECT_EQ(TEntity::entity_list.Count(), 8u);

    auto light_copy = std::static_pointer_cast<TLight>(copy);
    EXPECT_EQ(light_copy->light_type, lights[0]->light_type);
    copy->FreeEntity();
    EXPECT_EQ(TLight::no_lights, 7);
    EXPECT_NE(TLight::CreateLight(1, nullptr), nullptr);
}

// no_lights must drop once for each light actually removed. A repeated free is ignored, and a
// light freed through its parent is still counted.
TEST_F(Lights, FreeingKeepsTheCountEqualToTheListedLights) {
    auto lights = CreateLights(3);
    auto holder = TPivot::CreatePivot(nullptr);
    auto child_light = TLight::CreateLight(2, holder);

    lights[1]->FreeEntity();
    lights[1]->FreeEntity();  // a second free counts nothing down
    EXPECT_EQ(TLight::no_lights, 3);
    holder->FreeEntity();  // a light freed with its parent counts down too
    EXPECT_EQ(TLight::no_lights, 2);
    EXPECT_EQ(TLight::light_list.Count(), 2u);
    // Freeing the parent also detaches the light from it.
    EXPECT_EQ(child_light->GetParent(), nullptr);
}

// Update takes the next GL light number from the static light_no. The second pass repeats 1, 2, 3
// with no reset between passes, and after a free the numbers close the gap.
TEST_F(Lights, EachViewHandsOutTheGLLightsInListOrder) {
    auto lights = CreateLights(3);
    std::vector<int> handed;
    auto view = [&] {
        for (const auto& light : TLight::light_list) {
            light->Update();
            handed.push_back(TLight::light_no);
        }
    };
    view();
    view();
    EXPECT_EQ(handed, (std::vector<int>{1, 2, 3, 1, 2, 3}));

    lights[0]->FreeEntity();
    handed.clear();
    view();
    EXPECT_EQ(handed, (std::vector<int>{1, 2}));

    lights[1]->HideEntity();  // a hidden light still takes its turn
    handed.clear();
    view();
    EXPECT_EQ(handed, (std::vector<int>{1, 2}));
}

// Load(5) fills a plain TLightLoad for GL light 5 without touching GL. Kind 1 is a direction with
// constant attenuation 1. Kinds 2 and 3 are positions with linear attenuation 0.25, the reciprocal
// of range 4. Only kind 3 is a spot, with cutoff 30, half of its 60 degree outer angle. The
// placement at (1, 2, 3) travels in load.matrix, not in the position.
TEST_F(Lights, EachKindLoadsItsOwnSettingsAndAHiddenLightOnlySwitchesOff) {
    struct Case {
        int type;
        float constant, linear, exponent, cutoff;
        std::array<float, 4> position;
        bool spot;
    };
    const Case cases[] = {
        {1, 1, 0, 0, 180, {0, 0, 1, 0}, false},  // directional: shines along its own +z
        {2, 0, 0.25f, 0, 180, {0, 0, 0, 1}, false},
        {3, 0, 0.25f, 10, 30, {0, 0, 0, 1}, true},
    };
    for (const Case& c : cases) {
        auto light = TLight::CreateLight(c.type, nullptr);
        light->LightRange(4);
        light->LightColor(255, 0, 51);
        light->LightConeAngles(10, 60);
        light->PositionEntity(1, 2, 3, 1);
        const TLightLoad load = light->Load(5);
        SCOPED_TRACE(c.type);
        EXPECT_EQ(load.gl_light, 5);
        EXPECT_TRUE(load.on);
        EXPECT_FLOAT_EQ(load.constant_attenuation, c.constant);
        EXPECT_FLOAT_EQ(load.linear_attenuation, c.linear);
        EXPECT_FLOAT_EQ(load.spot_exponent, c.exponent);
        EXPECT_FLOAT_EQ(load.spot_cutoff, c.cutoff);
        EXPECT_EQ(load.position, c.position);
        EXPECT_EQ(load.diffuse, (std::array<float, 4>{1, 0, 0.2f, 1}));
        EXPECT_EQ(load.spot, c.spot);
        EXPECT_TRUE(SameMatrix(load.matrix, light->mat));
        light->HideEntity();
        EXPECT_FALSE(light->Load(5).on);
        light->FreeEntity();
    }
}

// A pivot's Update draws nothing and returns 0 even while hidden. A copy of a hidden pivot starts
// shown.
TEST_F(Lights, APivotDoesNothingAndItsCopyIsShown) {
    auto pivot = TPivot::CreatePivot(nullptr);
    pivot->HideEntity();
    EXPECT_EQ(pivot->Update(), 0);
    auto copy = pivot->CopyEntity(nullptr);
    EXPECT_EQ(copy->EntityClass(), "Pivot");
    EXPECT_EQ(copy->hide, 0);
}

}  // namespace
}  // namespace korvelle_test
