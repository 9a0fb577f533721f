// Mesh, vertex and triangle chunks: a mesh for the node, its vertex list, and one surface
// for each run of triangle chunks with one brush, cut down to the vertices it uses.

#include <algorithm>
#include <array>
#include <cstdint>

#include "prismatek/animation/animation.h"
#include "prismatek/animation/model_chunks.h"
#include "prismatek/animation/model_loader.h"
#include "prismatek/collision/library/flat.h"
#include "prismatek/meshes/stored_geometry.h"

namespace prismatek {
namespace {

constexpr int kNormals = 1;
constexpr int kColors = 2;
// 16-bit corners reach this many vertices past a surface's first one.
constexpr std::int64_t kMaxSpan = TMesh::kMaxSurfaceVertices - 1;

// Ids outside the brushes read so far (-1 among them) name no brush.
TBrush::Ptr BrushById(const LoaderWorkingState& state, std::int32_t id) {
    if (id < 0 || id >= state.brush_count) return nullptr;
    return state.brush_table[static_cast<std::size_t>(id)];
}

// One texture-coordinate set of `size` components: u and v are the first two, the rest
// are read and dropped. Components the set does not carry are 0.
std::array<float, 2> ReadCoordinateSet(platform::TStream& stream, std::int32_t size) {
    std::array<float, 2> uv{0.0f, 0.0f};
    for (std::int32_t k = 0; k < size; ++k) {
        const float value = stream.ReadFloat();
        if (k < 2) uv[static_cast<std::size_t>(k)] = value;
    }
    return uv;
}

// A vertex gets only what its record carries; the rest keeps a new vertex's defaults
// (white and opaque, coordinates 0, no normal), never the values of an earlier vertex.
void ReadVertex(platform::TStream& stream, TSurface& store, int flags, std::int32_t set_count, std::int32_t set_size) {
    const float x = stream.ReadFloat(), y = stream.ReadFloat(), z = stream.ReadFloat();
    const int v = store.AddVertex(x, y, z);
    if (flags & kNormals) {
        const float nx = stream.ReadFloat(), ny = stream.ReadFloat(), nz = stream.ReadFloat();
        store.VertexNormal(v, nx, ny, nz);
    }
    if (flags & kColors) {
        const float r = stream.ReadFloat(), g = stream.ReadFloat(), b = stream.ReadFloat(), a = stream.ReadFloat();
        store.VertexColor(v, r * 255.0f, g * 255.0f, b * 255.0f, a);
    }
    if (set_size <= 0) return;  // sets without components hold nothing to read
    for (std::int32_t set = 0; set < set_count; ++set) {
        const auto uv = ReadCoordinateSet(stream, set_size);
        if (set < 2) store.VertexTexCoords(v, uv[0], uv[1], 0.0f, set);
    }
}

// A new surface of the current mesh, its triangles in the vertex list's numbering; it
// takes its vertices from the list when it closes.
void StartSurface(LoaderWorkingState& state) { state.current_surface = state.current_mesh->CreateSurface(nullptr); }

// Entries of vertices low to low + count - 1 of `array`; what lies outside it comes out 0.
TSurface::FloatArray Slice(const TSurface::FloatArray& array, std::int64_t low, std::int64_t count,
                           std::int64_t per_vertex) {
    TSurface::FloatArray kept(static_cast<std::size_t>(count * per_vertex), 0.0f);
    const std::int64_t from = low * per_vertex, size = static_cast<std::int64_t>(array.size());
    for (std::int64_t k = std::max<std::int64_t>(0, -from); k < count * per_vertex && from + k < size; ++k)
        kept[static_cast<std::size_t>(k)] = array[static_cast<std::size_t>(from + k)];
    return kept;
}

// Gives `surface` the vertices vmin to vmax of `list` and rebases its corners on vmin.
void CutFrom(const TSurface& list, TSurface& surface) {
    const std::int64_t low = surface.vmin, count = static_cast<std::int64_t>(surface.vmax) - low + 1;
    if (surface.no_tris == 0 || count <= 0) return;
    surface.vert_coords = Slice(list.vert_coords, low, count, 3);
    surface.vert_col = Slice(list.vert_col, low, count, 4);
    surface.vert_norm = Slice(list.vert_norm, low, count, 3);
    surface.vert_tex_coords0 = Slice(list.vert_tex_coords0, low, count, 2);
    surface.vert_tex_coords1 = Slice(list.vert_tex_coords1, low, count, 2);
    const auto base = static_cast<std::uint16_t>(low);
    for (std::size_t k = 0; k < static_cast<std::size_t>(surface.no_tris) * 3 && k < surface.tris.size(); ++k)
        surface.tris[k] = static_cast<std::uint16_t>(surface.tris[k] - base);
    surface.no_verts = static_cast<int>(count);
}

// Smooth normals of one surface, for vertex lists that came without normals.
void ComputeNormals(TSurface& surface) {
    StoredGeometry geometry(surface);
    C_UpdateNormals(geometry.triangles, geometry.vertices, surface.tris.data(), surface.vert_coords.data(),
                    surface.vert_norm.data());
    surface.reset_vbo |= TSurface::kResetNormals;
}

// A surface closes once, when its last triangle is in: it takes the slice of the vertex
// list its triangles span, and only then is given normals when the list had none, so its
// corners address its own vertices however far into the list they lie. Surfaces closed
// earlier keep theirs, so a mesh of many runs costs each surface one computation. A
// surface without triangles takes no vertices: none could be drawn or weighted, and a
// copy of the whole list for each such run would let a small file of empty triangle
// chunks hold gigabytes. An animated mesh then gives the surface its animation surface,
// so the two lists stay paired by position.
void CloseSurface(LoaderWorkingState& state, TSurface& surface) {
    CutFrom(*state.scratch_surface, surface);
    if (surface.no_tris > 0 && !(state.vertex_flags & kNormals)) ComputeNormals(surface);
    if (state.current_mesh->anim) PairAnimationSurfaces(*state.current_mesh);
}

void PaintCurrentSurface(LoaderWorkingState& state) {
    if (auto brush = BrushById(state, state.triangle_brush_id)) state.current_surface->PaintSurface(brush);
}

// Adds a triangle of the vertex list to the current surface. A corner outside the list
// names no vertex, so its triangle is dropped; a triangle that would stretch the surface
// past what 16-bit corners reach goes on in a new surface of the same brush (or is
// dropped when it alone spans too far).
void AddTriangle(LoaderWorkingState& state, std::int32_t a, std::int32_t b, std::int32_t c) {
    const std::int32_t count = state.scratch_surface->no_verts;
    for (std::int32_t id : {a, b, c})
        if (id < 0 || id >= count) return;
    const std::int64_t low = std::min({a, b, c}), high = std::max({a, b, c});
    if (high - low > kMaxSpan) return;
    TSurface* surface = state.current_surface.get();
    if (surface->no_tris > 0 && std::max<std::int64_t>(high, surface->vmax) - std::min<std::int64_t>(low, surface->vmin) > kMaxSpan) {
        PaintCurrentSurface(state);
        CloseSurface(state, *surface);
        StartSurface(state);
        surface = state.current_surface.get();
    }
    // The span starts from the first triangle's own corners: the placeholder range of a new
    // surface would otherwise stretch it from vertex 1000000 to far-off corners.
    const bool first = surface->no_tris == 0;
    surface->vmin = static_cast<int>(first ? low : std::min<std::int64_t>(low, surface->vmin));
    surface->vmax = static_cast<int>(first ? high : std::max<std::int64_t>(high, surface->vmax));
    surface->AddTriangle(a, b, c);
}

void SkipTriangles(LoaderWorkingState& state) {
    ReadRecordRun(state, [&] {
        for (int k = 0; k < 3; ++k) state.model_stream.ReadInt();
    });
}

}  // namespace

void ReadMesh(LoaderWorkingState& state) {
    state.mesh_brush_id = state.model_stream.ReadInt();
    state.current_mesh = platform::New<TMesh>();
    JoinNodeMesh(state, state.current_mesh);
}

void ReadVertices(LoaderWorkingState& state) {
    platform::TStream& stream = state.model_stream;
    state.scratch_mesh = platform::New<TMesh>();
    state.scratch_surface = state.scratch_mesh->CreateSurface(nullptr);
    state.vertex_flags = stream.ReadInt();
    const std::int32_t set_count = stream.ReadInt();
    const std::int32_t set_size = stream.ReadInt();
    TSurface& store = *state.scratch_surface;
    ReadRecordRun(state, [&] { ReadVertex(stream, store, state.vertex_flags, set_count, set_size); });
}

void ReadTriangles(LoaderWorkingState& state) {
    platform::TStream& stream = state.model_stream;
    const std::int32_t previous_brush_id = state.triangle_brush_id;
    state.triangle_brush_id = stream.ReadInt();
    // Triangles with no mesh to take them or no vertex list to name are passed over.
    if (!state.current_mesh || !state.scratch_surface) return SkipTriangles(state);

    const bool run_goes_on = state.previous_tag == "TRIS" && state.triangle_brush_id == previous_brush_id &&
                             state.current_surface;
    if (!run_goes_on) {
        if (state.previous_tag == "TRIS" && state.current_surface) CloseSurface(state, *state.current_surface);
        StartSurface(state);
    }
    ReadRecordRun(state, [&] {
        const std::int32_t a = stream.ReadInt(), b = stream.ReadInt(), c = stream.ReadInt();
        AddTriangle(state, a, b, c);
    });

    if (auto brush = BrushById(state, state.mesh_brush_id)) state.current_mesh->PaintEntity(brush);
    PaintCurrentSurface(state);
    if (TModel::ReadTag(stream) == "TRIS") return;  // the run goes on
    CloseSurface(state, *state.current_surface);
}

void PairAnimationSurfaces(TMesh& mesh) {
    // Walked in place: a mesh of thousands of surfaces is paired once for each, and
    // copying the list every time would make its load quadratic in allocations.
    const std::size_t paired = mesh.anim_surf_list->Count();
    std::size_t k = 0;
    for (const auto& surface : *mesh.surf_list) {
        if (static_cast<int>(k) >= mesh.no_surfs) break;
        if (k++ >= paired) mesh.anim_surf_list->AddLast(NewDeformedSurface(*surface));
    }
}

int TModel::TrimVerts(TSurface& surface) {
    CutFrom(surface, surface);
    return 0;
}

}  // namespace prismatek
