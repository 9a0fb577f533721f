#include <algorithm>
#include <cmath>

#include "prismatek/collision/library/flat.h"
#include "prismatek/meshes/mesh.h"
#include "prismatek/meshes/stored_geometry.h"

namespace prismatek {

// ---- Copying geometry between meshes -------------------------------------------------------

namespace {

// Appends every vertex of `from` to `to` through the accessors, so both stay in step with
// whatever form the surface keeps. The count is read first: `from` may be `to` itself.
void AppendVertices(const TSurface& from, TSurface& to) {
    const int count = from.CountVertices();
    for (int v = 0; v < count; ++v) {
        const int added = to.AddVertex(from.VertexX(v), from.VertexY(v), from.VertexZ(v), 0.0f, 0.0f);
        to.VertexColor(added, from.VertexRed(v), from.VertexGreen(v), from.VertexBlue(v), from.VertexAlpha(v));
        to.VertexNormal(added, from.VertexNX(v), from.VertexNY(v), from.VertexNZ(v));
        for (int set = 0; set < 2; ++set)
            to.VertexTexCoords(added, from.VertexU(v, set), from.VertexV(v, set), from.VertexW(v, set), set);
    }
}

void AppendTriangles(const TSurface& from, TSurface& to, int offset) {
    const int count = from.CountTriangles();
    for (int t = 0; t < count; ++t)
        to.AddTriangle(from.TriangleVertex(t, 0) + offset, from.TriangleVertex(t, 1) + offset,
                       from.TriangleVertex(t, 2) + offset);
}

// The first of the target's counted surfaces with an equal brush that can take `source`'s
// vertices without its corners passing what 16-bit indices reach.
TSurface::Ptr ReceivingSurface(const TMesh& target, const TSurface& source) {
    for (const auto& candidate : target.CountedSurfaces()) {
        if (TBrush::CompareBrushes(source.brush, candidate->brush) != 1) continue;
        if (candidate->CountVertices() + source.CountVertices() > TMesh::kMaxSurfaceVertices) continue;
        return candidate;
    }
    return nullptr;
}

}  // namespace

TMesh::Ptr TMesh::CopyMesh(const std::shared_ptr<TEntity>& parent) {
    auto copy = CreateMesh(parent);
    AddMesh(copy);
    return copy;
}

int TMesh::AddMesh(const Ptr& target) {
    if (!target) return 0;
    for (const auto& source : CountedSurfaces()) {
        if (source->CountVertices() == 0 && source->CountTriangles() == 0) continue;
        if (auto receiving = ReceivingSurface(*target, *source)) {
            const int offset = receiving->CountVertices();
            AppendVertices(*source, *receiving);
            AppendTriangles(*source, *receiving, offset);
            receiving->reset_vbo = TSurface::kResetAll;
        } else {
            auto added = target->CreateSurface(nullptr);
            AppendVertices(*source, *added);
            AppendTriangles(*source, *added, 0);
            if (source->brush) added->brush = source->brush->Copy();
            added->reset_vbo = TSurface::kResetAll;
        }
    }
    target->MarkGeometryChanged();
    return 0;
}

// ---- Orientation and material -----------------------------------------------------------------

int TMesh::FlipMesh() {
    for (const auto& surface : *surf_list) {
        StoredGeometry geometry(*surface);
        for (int t = 0; t < geometry.triangles; ++t)
            std::swap(surface->tris[3 * t], surface->tris[3 * t + 2]);
        for (int i = 0; i < 3 * geometry.vertices; ++i) surface->vert_norm[i] *= -1.0f;
        surface->reset_vbo |= TSurface::kResetTris | TSurface::kResetNormals;
    }
    col_tree->reset_col_tree = 1;
    return 0;
}

int TMesh::PaintMesh(const TBrush::Ptr& paint) {
    if (!paint) return 0;
    for (const auto& surface : *surf_list) surface->PaintSurface(paint);
    return 0;
}

int TMesh::UpdateNormals() {
    for (const auto& surface : CountedSurfaces()) {
        StoredGeometry geometry(*surface);
        C_UpdateNormals(geometry.triangles, geometry.vertices, surface->tris.data(), surface->vert_coords.data(),
                        surface->vert_norm.data());
        surface->reset_vbo |= TSurface::kResetNormals;
    }
    return 0;
}

// ---- Moving, turning and sizing -----------------------------------------------------------------

int TMesh::ScaleMesh(float x, float y, float z) {
    for (const auto& surface : CountedSurfaces()) {
        StoredGeometry geometry(*surface);
        for (int v = 0; v < geometry.vertices; ++v) {
            surface->vert_coords[3 * v] *= x;
            surface->vert_coords[3 * v + 1] *= y;
            surface->vert_coords[3 * v + 2] *= z;
        }
        surface->reset_vbo |= TSurface::kResetCoords;
    }
    MarkGeometryChanged();
    return 0;
}

int TMesh::PositionMesh(float x, float y, float z) {
    for (const auto& surface : CountedSurfaces()) {
        StoredGeometry geometry(*surface);
        for (int v = 0; v < geometry.vertices; ++v) {
            surface->vert_coords[3 * v] += x;
            surface->vert_coords[3 * v + 1] += y;
            surface->vert_coords[3 * v + 2] += -z;
        }
        surface->reset_vbo |= TSurface::kResetCoords;
    }
    MarkGeometryChanged();
    return 0;
}

int TMesh::RotateMesh(float pitch, float yaw, float roll) {
    // The turn RotateEntity gives an entity with the same angles.
    TMatrix turn;
    turn.LoadIdentity();
    turn.Rotate(-pitch, yaw, roll);
    for (const auto& surface : CountedSurfaces()) {
        TransformStored(*surface, turn);
        surface->reset_vbo |= TSurface::kResetCoords | TSurface::kResetNormals;
    }
    MarkGeometryChanged();
    return 0;
}

namespace {

struct Axis {
    float origin;
    float size;
    float extent;  // of the mesh's bounding box
    float Ratio() const { return extent / size; }
};

// Shrinks the two axes that do not decide to the mesh's proportions, centred in the box.
void KeepProportions(Axis& ax, Axis& ay, Axis& az) {
    const float rx = ax.Ratio(), ry = ay.Ratio(), rz = az.Ratio();
    Axis* deciding = rx >= ry && rx >= rz ? &ax : (ry > rz ? &ay : &az);
    const float ratio = deciding->Ratio();
    for (Axis* axis : {&ax, &ay, &az}) {
        if (axis == deciding) continue;
        const float size = axis->extent / ratio;
        // A mesh with no extent at all gives no proportions to keep.
        if (!std::isfinite(size)) continue;
        axis->origin += (axis->size - size) / 2.0f;
        axis->size = size;
    }
}

// How a normal's component scales when its axis goes from the extent to the size: a box
// of no size, or an axis on which the mesh has none, leaves the component as it was.
float NormalFactor(const Axis& axis) {
    const float factor = axis.Ratio();
    return std::isfinite(factor) ? factor : 1.0f;
}

// The position of a coordinate between the lowest and highest, 0 on a flat axis.
float UnitCoordinate(float value, float low, float high) {
    const float extent = high - low;
    return extent > -0.0001f && extent < 0.0001f ? 0.0f : (value - low) / extent;
}

}  // namespace

int TMesh::FitMesh(float x, float y, float z, float width, float height, float depth, int uniform) {
    Axis ax{x, width, MeshWidth()}, ay{y, height, MeshHeight()}, az{z, depth, MeshDepth()};
    if (uniform == 1) KeepProportions(ax, ay, az);
    const float fx = NormalFactor(ax), fy = NormalFactor(ay), fz = NormalFactor(az);

    const auto surfaces = CountedSurfaces();
    constexpr float kSeed = 1410065408.0f;
    float min[3] = {kSeed, kSeed, kSeed}, max[3] = {-kSeed, -kSeed, -kSeed};
    for (const auto& surface : surfaces) {
        for (int v = 0; v < surface->CountVertices(); ++v) {
            const float p[3] = {surface->VertexX(v), surface->VertexY(v), surface->VertexZ(v)};
            for (int k = 0; k < 3; ++k) {
                min[k] = std::min(min[k], p[k]);
                max[k] = std::max(max[k], p[k]);
            }
        }
    }

    for (const auto& surface : surfaces) {
        for (int v = 0; v < surface->CountVertices(); ++v) {
            const float ux = UnitCoordinate(surface->VertexX(v), min[0], max[0]);
            const float uy = UnitCoordinate(surface->VertexY(v), min[1], max[1]);
            const float uz = UnitCoordinate(surface->VertexZ(v), min[2], max[2]);
            surface->VertexCoords(v, ax.origin + ux * ax.size, ay.origin + uy * ay.size, az.origin + uz * az.size);
            surface->VertexNormal(v, surface->VertexNX(v) * fx, surface->VertexNY(v) * fy, surface->VertexNZ(v) * fz);
        }
        surface->reset_vbo |= TSurface::kResetCoords | TSurface::kResetNormals;
    }
    MarkGeometryChanged();
    return 0;
}

}  // namespace prismatek
