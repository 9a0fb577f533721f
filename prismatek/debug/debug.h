#pragma once
// TDebug: the engine's debug views, diagnostic text over the frame being drawn.
//   - DebugWorld counts the world's entities by kind.
//   - DebugEntity inspects one entity tree, driven by the numeric keypad: + and - walk the
//     tree, / and * the surfaces of a selected mesh, 0 shows or hides the overlay
//     entities, 1 to 5 choose the panel. It marks the selection with a translucent
//     bounding sphere, a translucent copy of the selected surface drawn through the scene,
//     and the letters "X" (bounds centre) and "O" (position) on the screen.
//
// The selected descendant (never the inspected entity itself) is shown white while it stays
// selected and gets its own colour back when the selection moves on.
//
// Everything is class-level: the selection carries over from call to call, as the keypad
// walk needs, and the two overlay entities live in the world from the first inspection on.
// Each view has a form that only lays its text out (TDebugLayout) and a form that lays it
// out and draws it; the drawing forms answer what the engine's commands answer.
//
// The views run on the thread that owns the display and lock nothing.

#include <memory>

#include "prismatek/debug/debug_layout.h"

namespace platform {
class TInput;
}

namespace prismatek {

class TEntity;
class TCamera;
class TMesh;
class TSurface;

class TDebug {
public:
    TDebug() = default;

    // ---- State kept between calls ----------------------------------------------------------
    // The selection: 0 is the inspected entity, n its n-th descendant in depth-first
    // pre-order; clamped to the tree on every inspection.
    static int cno;
    // The selected surface of a selected mesh, from 1; 0 when there is none.
    static int surf_no;
    static int info;       // the panel shown, 1 to 5
    static int show_ents;  // 1: the sphere and the surface copy are shown
    static std::shared_ptr<TMesh> bounding_sphere;
    static std::shared_ptr<TMesh> debug_mesh;
    static std::shared_ptr<TSurface> debug_surf;
    // The selected descendant is shown white; this is its own colour (as stored, 0 to 1),
    // given back when the selection leaves it.
    struct TSavedColour {
        std::weak_ptr<TEntity> entity;
        float red = 0, green = 0, blue = 0;
    };
    static TSavedColour whitened;

    // Back to the state of a program that has not inspected anything (for tests). The
    // overlay entities are forgotten, not freed: whoever empties the world frees them.
    static void ResetState();

    // ---- World statistics ---------------------------------------------------------------------
    static int DebugWorld();
    static void DebugWorld(TDebugLayout& layout);

    // ---- The inspector ------------------------------------------------------------------------
    // Reads the keypad from `keys`, updates the selection and the overlays and draws the
    // title and the chosen panel; `camera` (may be Null) projects the marker letters and is
    // the camera of the camera panel. Answers the selected entity, Null for a Null entity.
    static std::shared_ptr<TEntity> DebugEntity(const std::shared_ptr<TEntity>& entity,
                                                const std::shared_ptr<TCamera>& camera, platform::TInput& keys);
    static std::shared_ptr<TEntity> DebugEntity(const std::shared_ptr<TEntity>& entity,
                                                const std::shared_ptr<TCamera>& camera, platform::TInput& keys,
                                                TDebugLayout& layout);

    // ---- Overlays -------------------------------------------------------------------------------
    static int UpdateBoundingSphere(const std::shared_ptr<TEntity>& entity);
    static int UpdateSurface(const std::shared_ptr<TEntity>& entity, const std::shared_ptr<TSurface>& surface);
    static int UpdateMarker(const std::shared_ptr<TEntity>& entity, const std::shared_ptr<TCamera>& camera);
    static void UpdateMarker(const std::shared_ptr<TEntity>& entity, const std::shared_ptr<TCamera>& camera,
                             TDebugLayout& layout);

    // ---- Panels -------------------------------------------------------------------------------
    // 1: global and local position and rotation, and the world matrix.
    static int EntityInfo1(const std::shared_ptr<TEntity>& entity);
    static void EntityInfo1(const std::shared_ptr<TEntity>& entity, TDebugLayout& layout);
    // 2: the selected surface's counts beside the mesh's, its blending mark and vertex range.
    static int EntityInfo2(const std::shared_ptr<TEntity>& entity, const std::shared_ptr<TSurface>& surface);
    static void EntityInfo2(const std::shared_ptr<TEntity>& entity, const std::shared_ptr<TSurface>& surface,
                            TDebugLayout& layout);
    // 3: the surface's brush and the entity's brush side by side.
    static int EntityInfo3(const std::shared_ptr<TEntity>& entity, const std::shared_ptr<TSurface>& surface);
    static void EntityInfo3(const std::shared_ptr<TEntity>& entity, const std::shared_ptr<TSurface>& surface,
                            TDebugLayout& layout);
    // 4 and 5: whether the camera sees the entity.
    static int EntityInfo4(const std::shared_ptr<TEntity>& entity, const std::shared_ptr<TCamera>& camera);
    static void EntityInfo4(const std::shared_ptr<TEntity>& entity, const std::shared_ptr<TCamera>& camera,
                            TDebugLayout& layout);
};

}  // namespace prismatek
