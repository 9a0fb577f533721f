// Inspector panel 3 (the selected surface's brush beside the entity's own) and the camera
// panel shown for 4 and 5. Colours are shown as stored, 0 to 1.

#include "prismatek/core/camera.h"
#include "prismatek/core/entity.h"
#include "prismatek/debug/debug.h"
#include "prismatek/meshes/mesh.h"
#include "prismatek/surfaces/brush.h"
#include "prismatek/surfaces/texture.h"

namespace prismatek {
namespace {

// Of the eight texture slots the panel has room for the first four.
constexpr int kShownTextureSlots = 4;

// A brush's lines in the column at `x`, from y 100 down. Texture slot n keeps its own three
// rows (240 + 60n on), left empty when the slot is.
void AddBrush(const TBrush::Ptr& brush, int x, TDebugLayout& layout) {
    if (!brush) {
        layout.Add(x, 100, "No brush");
        return;
    }
    layout.Add(x, 100, "Name: " + brush->name);
    layout.Add(x, 120, "Red: " + FloatText(brush->red));
    layout.Add(x, 140, "Green: " + FloatText(brush->green));
    layout.Add(x, 160, "Blue: " + FloatText(brush->blue));
    layout.Add(x, 180, "Alpha: " + FloatText(brush->alpha));
    layout.Add(x, 200, "Blend: " + IntText(brush->blend));
    layout.Add(x, 220, "FX: " + IntText(brush->fx));
    for (int slot = 0; slot < kShownTextureSlots; ++slot) {
        const auto& texture = brush->tex[slot];
        if (!texture) continue;
        const std::string label = "Tex" + IntText(slot);
        const int y = 240 + 60 * slot;
        layout.Add(x, y, label + " Name: " + texture->file);
        layout.Add(x, y + 20, label + " Flags: " + IntText(texture->flags));
        layout.Add(x, y + 40, label + " Blend: " + IntText(texture->blend));
    }
}

int SurfaceCount(const TEntity& entity) {
    const auto* mesh = dynamic_cast<const TMesh*>(&entity);
    return mesh ? mesh->CountSurfaces() : 0;
}

}  // namespace

int TDebug::EntityInfo3(const std::shared_ptr<TEntity>& entity, const std::shared_ptr<TSurface>& surface) {
    return DrawLaidOut([&](TDebugLayout& layout) { EntityInfo3(entity, surface, layout); });
}

void TDebug::EntityInfo3(const std::shared_ptr<TEntity>& entity, const std::shared_ptr<TSurface>& surface,
                         TDebugLayout& layout) {
    if (!entity) return;
    layout.Add(0, 40, "3. Brush Info");
    if (surface) {
        layout.Add(0, 80, "Surface " + IntText(surf_no) + "/" + IntText(SurfaceCount(*entity)) + " Brush:");
        AddBrush(surface->brush, 0, layout);
    } else {
        layout.Add(0, 100, "No surface");
    }
    layout.Add(200, 80, "Entity Brush:");
    AddBrush(entity->brush, 200, layout);
}

int TDebug::EntityInfo4(const std::shared_ptr<TEntity>& entity, const std::shared_ptr<TCamera>& camera) {
    return DrawLaidOut([&](TDebugLayout& layout) { EntityInfo4(entity, camera, layout); });
}

void TDebug::EntityInfo4(const std::shared_ptr<TEntity>& entity, const std::shared_ptr<TCamera>& camera,
                         TDebugLayout& layout) {
    if (!entity) return;
    layout.Add(0, 40, "3. Camera Info");
    if (!camera) {
        layout.Add(0, 80, "Camera entity not specified!");
        return;
    }
    layout.Add(0, 80, "EntityInView: " + FloatText(camera->EntityInView(entity)));
}

}  // namespace prismatek
