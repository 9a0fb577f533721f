/*
 * Installs the hooks that join subsystems and brings the engine's global state back to its first
 * values. ResetEngine empties the world and clears picks, collision rules, texture filters and
 * debug state. It then resets settings and counters, and empties the hook slots before StartEngine
 * installs them again.
 */
#include "prismatek/prismatek.h"

#include "platform/display.h"
#include "prismatek/animation/animation.h"
#include "prismatek/animation/model_loader.h"
#include "prismatek/collision/hooks.h"
#include "prismatek/collision/pick.h"
#include "prismatek/core/camera.h"
#include "prismatek/core/collision_pair.h"
#include "prismatek/core/global.h"
#include "prismatek/core/hardware.h"
#include "prismatek/core/light.h"
#include "prismatek/debug/debug.h"
#include "prismatek/meshes/mesh.h"
#include "prismatek/surfaces/texture.h"

namespace prismatek {

namespace {

void ClearHooks() {
    TEntity::hooks = {};
    TGlobal::hooks = {};
    TCamera::camera_pick = nullptr;
    TMesh::load_anim_b3d = nullptr;
}

void ResetPickResults() {
    TPick::ClearPicks();
    TPick::picked_x = TPick::picked_y = TPick::picked_z = 0;
    TPick::picked_nx = TPick::picked_ny = TPick::picked_nz = 0;
    TPick::picked_time = 0;
    TPick::picked_triangle = 0;
}

void ResetCollisionRules() {
    TGlobal::ClearCollisions();
    for (auto& slot : TCollisionPair::ent_lists) slot = nullptr;
}

// The settings Graphics3D makes describe the display: they stay while it is open.
void ResetSettings() {
    if (!platform::DisplayIsOpen()) {
        TGlobal::width = TGlobal::height = TGlobal::mode = TGlobal::depth = TGlobal::rate = 0;
    }
    // Buffer objects stay on only while a display is open and the hardware reports support;
    // otherwise the value is 0.
    TGlobal::vbo_enabled = platform::DisplayIsOpen() ? THardwareInfo::VBOSupport : 0;
    TGlobal::ambient_red = TGlobal::ambient_green = TGlobal::ambient_blue = 0.5f;
    TGlobal::aa = TGlobal::ACSIZE = TGlobal::jitter = 0;
    TGlobal::j = {};
    TLight::light_no = 0;
    TCamera::projected_x = TCamera::projected_y = TCamera::projected_z = 0;
    TEntity::tformed_x = TEntity::tformed_y = TEntity::tformed_z = 0;
}

}  // namespace

void StartEngine() {
    InstallCollisionHooks();
    InstallAnimationHooks();
    InstallModelLoader();
}

void ResetEngine() {
    TGlobal::ClearWorld(1, 1, 1);
    ResetPickResults();
    ResetCollisionRules();
    TTexture::ClearTextureFilters();
    TDebug::ResetState();
    ResetSettings();
    // ClearHooks must be followed by StartEngine; without it, camera_pick and the other hook slots
    // would stay empty after the reset.
    ClearHooks();
    StartEngine();
}

}  // namespace prismatek
