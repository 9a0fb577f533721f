// The inspector's marks on its selection: a translucent red sphere around a mesh's
// bounding box, a translucent red copy of the selected surface drawn through the scene, and
// the letters "X" (bounds centre) and "O" (position) where those points fall on the screen.
//
// The sphere and the copy are ordinary root entities, made on first use and kept. Anything
// that empties the world (ClearWorld, FreeEntity) frees them like any other entity, so each
// is checked to be still in the world before use and made anew when it is not.

#include <algorithm>
#include <cmath>
#include <limits>

#include "prismatek/core/camera.h"
#include "prismatek/debug/debug.h"
#include "prismatek/meshes/mesh.h"

namespace prismatek {
namespace {

// Three copy vertices a triangle, numbered in 16 bits: the copy stops at the last whole
// triangle whose vertices still have numbers.
constexpr int kMaxCopiedTriangles = TMesh::kMaxSurfaceVertices / 3;

bool InWorld(const std::shared_ptr<TMesh>& overlay) { return overlay && overlay->link.has_value(); }

// The centre of the entity's bounding box carried into the world; false for an entity
// that has no box (anything but a mesh).
bool WorldBoundsCentre(const std::shared_ptr<TEntity>& entity, float& x, float& y, float& z) {
    if (!entity || !entity->BoundsCentre(x, y, z)) return false;
    TEntity::TFormPoint(x, y, z, entity, nullptr);
    x = TEntity::TFormedX();
    y = TEntity::TFormedY();
    z = TEntity::TFormedZ();
    return true;
}

// The culling radius at the entity's largest world scale. Scales are compared by size, so
// a mirrored axis (a negative scale) is as large as its unmirrored twin.
float WorldCullRadius(const TEntity& entity) {
    const float r = std::fabs(entity.cull_radius);
    return std::max({std::fabs(r * entity.EntityScaleX(1)), std::fabs(r * entity.EntityScaleY(1)),
                     std::fabs(r * entity.EntityScaleZ(1))});
}

// A whole pixel for a projected coordinate, truncated toward zero; none for a coordinate
// no screen reaches (a point projected from almost the camera's own plane).
bool ScreenPixel(float value, int& pixel) {
    constexpr float kFar = 1.0e9f;
    if (!(value > -kFar && value < kFar)) return false;
    pixel = static_cast<int>(value);
    return true;
}

// Lays `letter` out at the screen point of the world point (x, y, z). A point behind the
// camera has no screen point (a perspective projection would reflect it through the
// camera), so it gets no letter.
void Mark(const std::shared_ptr<TCamera>& camera, float x, float y, float z, const char* letter, TDebugLayout& layout) {
    TEntity::TFormPoint(x, y, z, nullptr, camera);
    if (!(TEntity::TFormedZ() > 0.0f)) return;
    camera->CameraProject(x, y, z);
    int px = 0, py = 0;
    if (ScreenPixel(TCamera::ProjectedX(), px) && ScreenPixel(TCamera::ProjectedY(), py)) layout.Add(px, py, letter);
}

}  // namespace

int TDebug::UpdateBoundingSphere(const std::shared_ptr<TEntity>& entity) {
    if (!InWorld(bounding_sphere)) {
        bounding_sphere = TMesh::CreateSphere(16, nullptr);
        bounding_sphere->EntityAlpha(0.25f);
        bounding_sphere->EntityColor(255, 0, 0);
    }
    float x = 0, y = 0, z = 0;
    if (show_ents == 0 || !WorldBoundsCentre(entity, x, y, z)) {
        bounding_sphere->HideEntity();  // keeps its last place and size
        return 0;
    }
    bounding_sphere->ShowEntity();
    const float radius = WorldCullRadius(*entity);
    bounding_sphere->PositionEntity(x, y, z, 1);
    bounding_sphere->ScaleEntity(radius, radius, radius, 0);
    return 0;
}

int TDebug::UpdateSurface(const std::shared_ptr<TEntity>& entity, const std::shared_ptr<TSurface>& surface) {
    if (!InWorld(debug_mesh)) {
        debug_mesh = TMesh::CreateMesh(nullptr);
        debug_surf = debug_mesh->CreateSurface();
        debug_mesh->EntityColor(255, 0, 0);
        debug_mesh->EntityAlpha(0.5f);
        debug_mesh->EntityOrder(-99);  // drawn last, without depth test: seen through the scene
    } else {
        debug_surf->ClearSurface(1, 1);
    }
    if (show_ents == 0 || !surface || !entity) {
        debug_mesh->HideEntity();
        return 0;
    }
    debug_mesh->ShowEntity();

    // The copy stays at the world origin and its vertices carry world positions, one vertex
    // per triangle corner, in the source's winding.
    const int triangles = std::min(surface->CountTriangles(), kMaxCopiedTriangles);
    for (int t = 0; t < triangles; ++t) {
        int corners[3];
        for (int k = 0; k < 3; ++k) corners[k] = surface->TriangleVertex(t, k);
        int copied[3];
        for (int k = 0; k < 3; ++k) {
            const int v = corners[k];
            TEntity::TFormPoint(surface->VertexX(v), surface->VertexY(v), surface->VertexZ(v), entity, nullptr);
            copied[k] = debug_surf->AddVertex(TEntity::TFormedX(), TEntity::TFormedY(), TEntity::TFormedZ(), 0, 0, 0);
        }
        debug_surf->AddTriangle(copied[0], copied[1], copied[2]);
    }
    debug_mesh->PositionMesh(0, 0, 0);  // marks the new geometry for bounds, picking and upload
    return 0;
}

int TDebug::UpdateMarker(const std::shared_ptr<TEntity>& entity, const std::shared_ptr<TCamera>& camera) {
    return DrawLaidOut([&](TDebugLayout& layout) { UpdateMarker(entity, camera, layout); });
}

void TDebug::UpdateMarker(const std::shared_ptr<TEntity>& entity, const std::shared_ptr<TCamera>& camera,
                          TDebugLayout& layout) {
    if (!camera || !entity) return;
    float x = 0, y = 0, z = 0;
    if (WorldBoundsCentre(entity, x, y, z)) Mark(camera, x, y, z, "X", layout);
    Mark(camera, entity->EntityX(1), entity->EntityY(1), entity->EntityZ(1), "O", layout);
}

}  // namespace prismatek
