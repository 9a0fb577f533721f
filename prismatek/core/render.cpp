// The per-frame render pass: every visible camera clears and sets up its view, the lights
// are placed, the drawables the camera can see are sorted into a render list, sprites turn
// to the camera and the list draws front to back. With anti-aliasing on, the frame is
// drawn once per jitter offset and averaged in the accumulation buffer.

#include <algorithm>
#include <iterator>
#include <vector>

#include "prismatek/core/camera.h"
#include "prismatek/core/drawable.h"
#include "prismatek/core/global.h"
#include "prismatek/core/jitter.h"
#include "prismatek/core/light.h"
#include "prismatek/core/render_gl.h"
#include "prismatek/surfaces/brush.h"

namespace prismatek {
namespace {

// A snapshot, so a camera freed while the frame draws cannot upset the walk.
std::vector<std::shared_ptr<TCamera>> VisibleCameras() {
    std::vector<std::shared_ptr<TCamera>> cameras;
    for (const auto& entity : TCamera::cam_list)
        if (!entity->Hidden()) cameras.push_back(std::static_pointer_cast<TCamera>(entity));
    return cameras;
}

// Whether `mesh` is drawn by `camera` at all, before sorting.
bool Considered(const TCamera& camera, TEntity& mesh, TDrawable& drawable) {
    if (mesh.Hidden()) return false;
    if (!mesh.brush || mesh.brush->alpha == 0.0f) return false;
    drawable.GetBounds();
    return camera.EntityInFrustum(mesh.shared_from_this()) != 0.0f;
}

}  // namespace

int TGlobal::AntiAlias(int samples) {
    aa = 1;
    if (samples == 0) {
        aa = 0;
        return 0;
    }
    const auto table = JitterTable(samples);
    if (table.empty()) {
        aa = 0;
        ACSIZE = 0;
        return 0;
    }
    ACSIZE = static_cast<int>(table.size());
    std::copy(table.begin(), table.end(), j.begin());
    return 0;
}

int TGlobal::RenderWorld() {
    // Accumulating on a display without an accumulation buffer only raises errors; such a
    // display draws plain frames instead, without the jitter.
    if (aa != 0 && CanAccumulate()) return RenderWorldAA();
    for (const auto& camera : VisibleCameras()) RenderCamera(camera);
    return 0;
}

int TGlobal::RenderWorldAA() {
    ClearAccumulation();
    const int passes = std::clamp(ACSIZE, 0, kMaxJitter);
    accumulating = true;
    for (jitter = 0; jitter < passes; ++jitter) {
        for (const auto& camera : VisibleCameras()) RenderCamera(camera);
        Accumulate(1.0f / static_cast<float>(passes));
    }
    jitter = 0;
    accumulating = false;
    ReturnAccumulation();
    return 0;
}

int TGlobal::RenderCamera(const std::shared_ptr<TCamera>& camera) {
    if (!camera || !camera->HasViewport()) return 0;
    camera->Update();
    for (const auto& light : TLight::light_list) light->Update();

    TEntityList render_list;
    for (const auto& entity : TEntity::entity_list) {
        TDrawable* drawable = AsDrawable(*entity);
        if (!drawable || !Considered(*camera, *entity, *drawable)) continue;
        if (entity->auto_fade == 1) AutoFade(camera, entity);
        entity->alpha_order = entity->Alpha() != 0 ? camera->EntityDistanceSquared(entity) : 0.0f;
        RenderListAdd(entity, render_list);
    }
    UpdateSprites(camera, render_list);
    for (const auto& entity : render_list) entity->Update();
    return 0;
}

int TGlobal::RenderListAdd(const std::shared_ptr<TEntity>& mesh, TEntityList& list) {
    if (!mesh) return 0;
    const int order = mesh->order;
    const float alpha_order = mesh->alpha_order;

    // Walks from the front and inserts before the first element that stops the walk, or
    // at the back.
    auto from_front = [&](auto stops) {
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& m) { return stops(*m); });
        list.InsertBefore(it, mesh);
    };
    // Walks from the back and inserts after the first element that stops the walk, or at
    // the front.
    auto from_back = [&](auto stops) {
        auto it = list.end();
        while (it != list.begin() && !stops(**std::prev(it))) --it;
        list.InsertBefore(it, mesh);
    };

    if (order > 0) {
        from_front([&](const TEntity& m) { return m.order <= order; });
    } else if (order < 0) {
        from_back([&](const TEntity& m) { return m.order >= order; });
    } else if (alpha_order > 0.0f) {
        from_back([&](const TEntity& m) {
            return m.order >= 0 && (m.alpha_order >= alpha_order || m.alpha_order == 0.0f);
        });
    } else {
        from_front([&](const TEntity& m) { return m.order <= 0; });
    }
    return 0;
}

int TGlobal::UpdateSprites(const std::shared_ptr<TCamera>& camera, TEntityList& list) {
    if (!camera) return 0;
    for (const auto& entity : list)
        if (TDrawable* drawable = AsDrawable(*entity)) drawable->FaceCamera(camera->mat);
    return 0;
}

int TGlobal::AutoFade(const std::shared_ptr<TCamera>& camera, const std::shared_ptr<TEntity>& mesh) {
    if (!camera || !mesh) return 0;
    const float distance = camera->EntityDistance(mesh);
    if (distance <= mesh->fade_near) {
        mesh->fade_alpha = 0.0f;
    } else if (distance < mesh->fade_far) {  // so fade_far > fade_near here
        mesh->fade_alpha = (distance - mesh->fade_near) / (mesh->fade_far - mesh->fade_near);
    } else {
        mesh->fade_alpha = 1.0f;
    }
    return 0;
}

}  // namespace prismatek
