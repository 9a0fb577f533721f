// The engine's start-up and reset: the hooks that join picking and collisions to the core
// are there from the start, and a reset takes back everything a program can change.

#include <gtest/gtest.h>

#include "platform/fatal.h"
#include "prismatek/collision/pick.h"
#include "prismatek/core/camera.h"
#include "prismatek/core/collision_pair.h"
#include "prismatek/core/global.h"
#include "prismatek/core/light.h"
#include "prismatek/core/pivot.h"
#include "prismatek/debug/debug.h"
#include "prismatek/meshes/mesh.h"
#include "prismatek/surfaces/texture.h"
#include "support/engine_test.h"

namespace korvelle_test {
namespace {

using EngineStart = EngineTest;

TEST_F(EngineStart, PickingAndCollisionsWorkBeforeAnyEntityAsksForThem) {
    // Nothing has been made pickable or given a collision type yet: the entity's own pick
    // calls and the world update's collision step reach their subsystems all the same.
    EXPECT_TRUE(TEntity::hooks.leave_lists && TEntity::hooks.join_lists);
    EXPECT_TRUE(TEntity::hooks.entity_pick && TEntity::hooks.line_pick && TEntity::hooks.entity_visible);
    EXPECT_TRUE(TCamera::camera_pick);
    EXPECT_TRUE(TGlobal::hooks.update_collisions && TGlobal::hooks.clear_picks);

    // A ball in the world is found by a line pick once it is pickable.
    auto ball = TPivot::CreatePivot(nullptr);
    ball->PositionEntity(0, 0, 5, 1);
    ball->EntityPickMode(1, 0);
    EXPECT_EQ(TPivot::CreatePivot(nullptr)->LinePick(0, 0, 0, 0, 0, 10, 0), ball);
}

TEST_F(EngineStart, ResetTakesBackWhatAProgramChanged) {
    auto camera = TCamera::CreateCamera(nullptr);
    TLight::CreateLight(1, nullptr)->Update();
    auto ball = TPivot::CreatePivot(nullptr);
    ball->EntityPickMode(1, 0);
    ball->EntityType(3, 0);
    TTexture::CreateTexture(4, 4);
    TTexture::TextureFilter("x", 4);
    TGlobal::Collisions(3, 4, 1, 1);
    TGlobal::AntiAlias(4);
    TGlobal::AmbientLight(0, 0, 0);
    TGlobal::width = 640;
    TPick::picked_x = 1;
    camera->CameraProject(0, 0, 5);
    TMesh::load_anim_b3d = [](const std::string&, const std::shared_ptr<TEntity>&) { return TMesh::Ptr(); };
    TDebug::info = 4;
    TDebug::cno = 2;

    ResetEngine();

    EXPECT_TRUE(TEntity::entity_list.Empty());
    EXPECT_TRUE(TPick::ent_list.Empty());
    EXPECT_TRUE(TTexture::tex_list.Empty());
    EXPECT_TRUE(TTexture::filter_list.Empty());
    EXPECT_TRUE(TCollisionPair::list.Empty());
    for (const auto& slot : TCollisionPair::ent_lists) EXPECT_FALSE(slot);
    EXPECT_EQ(TGlobal::aa, 0);
    EXPECT_EQ(TGlobal::ACSIZE, 0);
    EXPECT_EQ(TGlobal::ambient_red, 0.5f);
    EXPECT_EQ(TGlobal::width, 0) << "no display is open";
    EXPECT_EQ(TLight::light_no, 0);
    EXPECT_EQ(TPick::picked_x, 0.0f);
    EXPECT_EQ(TCamera::projected_x, 0.0f);
    ASSERT_TRUE(TMesh::load_anim_b3d);
    EXPECT_THROW(TMesh::load_anim_b3d("missing.b3d", nullptr), platform::FatalError)
        << "the engine's own model loader is back";
    EXPECT_EQ(TDebug::info, 1) << "the inspector shows its first panel again";
    EXPECT_EQ(TDebug::cno, 0);
    EXPECT_TRUE(TGlobal::hooks.update_collisions) << "the hooks are wired again";
}

}  // namespace
}  // namespace korvelle_test
