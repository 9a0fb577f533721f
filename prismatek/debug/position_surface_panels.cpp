// Inspector panels 1 (where the entity is) and 2 (the selected surface).

#include "prismatek/core/entity.h"
#include "prismatek/debug/debug.h"
#include "prismatek/meshes/mesh.h"

namespace prismatek {
namespace {

// Matrix arithmetic leaves residues and negative zeros; within a ten-thousandth of zero a
// value is shown as 0.
std::string SnappedText(float value) {
    constexpr float kSnap = 0.0001f;
    return FloatText(value > -kSnap && value < kSnap ? 0.0f : value);
}

// A heading and, below it, the position and rotation in world (global 1) or parent space.
void AddPlacement(const TEntity& entity, int global, int y, const char* heading, TDebugLayout& layout) {
    const struct {
        const char* label;
        float value;
    } lines[] = {
        {"X: ", entity.EntityX(global)},         {"Y: ", entity.EntityY(global)},
        {"Z: ", entity.EntityZ(global)},         {"Pitch: ", entity.EntityPitch(global)},
        {"Yaw: ", entity.EntityYaw(global)},     {"Roll: ", entity.EntityRoll(global)},
    };
    layout.Add(0, y, heading);
    for (const auto& line : lines) layout.Add(0, y += 20, line.label + SnappedText(line.value));
}

}  // namespace

int TDebug::EntityInfo1(const std::shared_ptr<TEntity>& entity) {
    return DrawLaidOut([&](TDebugLayout& layout) { EntityInfo1(entity, layout); });
}

void TDebug::EntityInfo1(const std::shared_ptr<TEntity>& entity, TDebugLayout& layout) {
    if (!entity) return;
    layout.Add(0, 40, "1. Entity Position Info");
    AddPlacement(*entity, 1, 80, "Global:", layout);
    AddPlacement(*entity, 0, 240, "Local:", layout);
    // Written as the matrix is read, translation in the right-hand column.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            layout.Add(100 * column, 400 + 20 * row, SnappedText(entity->mat.grid[column][row]));
}

int TDebug::EntityInfo2(const std::shared_ptr<TEntity>& entity, const std::shared_ptr<TSurface>& surface) {
    return DrawLaidOut([&](TDebugLayout& layout) { EntityInfo2(entity, surface, layout); });
}

void TDebug::EntityInfo2(const std::shared_ptr<TEntity>& entity, const std::shared_ptr<TSurface>& surface,
                         TDebugLayout& layout) {
    const auto* mesh = dynamic_cast<const TMesh*>(entity.get());
    if (!mesh) {
        layout.Add(0, 80, "Entity is not a mesh!");
        return;
    }
    layout.Add(0, 40, "2. Surface Info");
    if (!surface) {
        layout.Add(0, 80, "No surface");
        return;
    }
    layout.Add(0, 80, "Surface " + IntText(surf_no) + "/" + IntText(mesh->CountSurfaces()));
    layout.Add(0, 100, "Vertices: " + IntText(surface->CountVertices()) + "/" + IntText(mesh->CountVertices()));
    layout.Add(0, 120, "Triangles: " + IntText(surface->CountTriangles()) + "/" + IntText(mesh->CountTriangles()));
    layout.Add(0, 160, "Alpha Enabled: " + IntText(surface->alpha_enable));
    layout.Add(0, 200, "Surf Vmin: " + IntText(surface->vmin));
    layout.Add(0, 220, "Surf Vmax: " + IntText(surface->vmax));
}

}  // namespace prismatek
