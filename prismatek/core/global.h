#pragma once
// TGlobal: the engine's program-wide settings and its world functions. Never made as an
// object; everything here is class-level.
//
// The program-wide lists the engine relies on (entity_list, cam_list, light_list,
// tex_list, filter_list, the collision rules) are static members of their owners, so they
// exist before any engine call and need no start-up step of their own.
//
// The world functions reach subsystems built above the core (collision response, bone
// animation, the pick list) through `hooks`, which those subsystems fill in when the
// engine starts; an empty hook means the subsystem is not there and its step does nothing.

#include <array>
#include <functional>
#include <memory>

#include "prismatek/core/entity.h"

namespace prismatek {

class TCamera;

struct TWorldHooks {
    // UpdateWorld: collision response for the whole world, once.
    std::function<void()> update_collisions;
    // UpdateWorld: pose `entity` at `time` within the frames first..last.
    std::function<void(const std::shared_ptr<TEntity>& entity, float time, int first, int last)> animate_mesh;
    // UpdateWorld: blend `entity` by `weight` towards the first pose of first..last.
    std::function<void(const std::shared_ptr<TEntity>& entity, float weight, int first, int last)> animate_mesh2;
    // ClearWorld: empty the pick list and forget the last pick.
    std::function<void()> clear_picks;
};

class TGlobal {
public:
    TGlobal() = delete;

    // ---- Display -----------------------------------------------------------------------
    static int width, height;  // as passed to Graphics3D
    static int mode;           // stored only
    static int depth;          // bits per pixel after the mode rule; 0 = a window
    static int rate;           // refresh rate in Hz

    // ---- Settings read by mesh drawing --------------------------------------------------
    static float ambient_red, ambient_green, ambient_blue;  // 0 to 1
    static int vbo_enabled;                                  // 1: surfaces may use buffer objects

    // ---- Anti-aliasing ----------------------------------------------------------------------
    static constexpr int kMaxJitter = 16;
    static int aa;       // 1 while accumulation anti-aliasing is on
    static int ACSIZE;   // passes per anti-aliased frame
    static int jitter;   // the pass being drawn; 0 outside the anti-aliased path
    static bool accumulating;  // while RenderWorldAA draws: only then are views jittered
    static std::array<std::array<float, 2>, kMaxJitter> j;  // sub-pixel (x, y) per pass

    static TWorldHooks hooks;

    // ---- Graphics set-up ------------------------------------------------------------------
    // Mode 0 and 1 are full screen (depth 0 becomes 16); every other mode is a window.
    static int DisplayDepth(int depth, int mode);
    static int Graphics3D(int width, int height, int depth, int mode, int rate);
    static int GraphicsInit();
    static int EnableStates();
    static int AmbientLight(float red, float green, float blue);  // 0 to 255, not clamped
    static int Wireframe(int enable);
    // Frees every entity and/or every texture. The display, these settings, the texture
    // filters and the collision rules survive.
    static int ClearWorld(int entities, int brushes, int textures);

    // ---- Render pass ---------------------------------------------------------------------
    static int AntiAlias(int samples);
    static int RenderWorld();
    static int RenderWorldAA();
    static int RenderCamera(const std::shared_ptr<TCamera>& camera);
    // Places `mesh` in the render list by draw order, opaque before blended, blended far
    // to near.
    static int RenderListAdd(const std::shared_ptr<TEntity>& mesh, TEntityList& list);
    static int UpdateSprites(const std::shared_ptr<TCamera>& camera, TEntityList& list);
    static int AutoFade(const std::shared_ptr<TCamera>& camera, const std::shared_ptr<TEntity>& mesh);

    // ---- World update and collision rules ---------------------------------------------------
    static int UpdateWorld(float speed);
    // One animation step of one entity (the part of UpdateWorld after collisions).
    static void AnimateEntity(const std::shared_ptr<TEntity>& entity, float speed);
    static int Collisions(int source_type, int destination_type, int method, int response);
    // Removes every collision rule.
    static int ClearCollisions();
};

}  // namespace prismatek
