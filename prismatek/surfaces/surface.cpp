/*
 * Implements TSurface's geometry editing. Vertices and triangles are appended to arrays whose
 * capacity doubles, and the per-vertex accessors convert between the caller's form and the stored
 * GL form: z negated, colours 0 to 1, corners reversed. Every writer ORs dirty bits into reset_vbo
 * for UpdateVBO. RemoveTri and RemoveVerts rebuild a surface in three steps: they read its data
 * through the public getters, clear it, and add it back through AddTriangle and AddVertex. Because
 * each conversion is applied once on the way out and once on the way in, the two cancel.
 */
#include "prismatek/surfaces/surface.h"

#include <algorithm>

namespace prismatek {

namespace {

template <class Array>
std::shared_ptr<Array> NewArray() {
    // Makes an empty array in the shared-pointer form that the skinning fields hold.
    return platform::New<Array>();
}

// Element k of vertex `vid` in an array of `stride` entries per vertex; 0 past its end.
float ReadEntry(const TSurface::FloatArray& array, int stride, int vid, int k) {
    // The index is computed in size_t, so the check against size() bounds it for any vertex
    // number. The callers check the vertex range first.
    const std::size_t at = static_cast<std::size_t>(vid) * stride + k;
    return at < array.size() ? array[at] : 0.0f;
}

void WriteEntry(TSurface::FloatArray& array, int stride, int vid, int k, float value) {
    const std::size_t at = static_cast<std::size_t>(vid) * stride + k;
    // A write past the end of the array is dropped without a sign.
    if (at < array.size()) array[at] = value;
}

// Positions and normals are stored with z negated, as GL's right-handed space wants.
void WriteStoredVector(TSurface::FloatArray& array, int vid, float x, float y, float z) {
    WriteEntry(array, 3, vid, 0, x);
    WriteEntry(array, 3, vid, 1, y);
    // VertexZ and VertexNZ negate again on reading, so a caller gets back the z it set.
    WriteEntry(array, 3, vid, 2, -z);
}

}  // namespace

// The skinning arrays start empty but never Null, because Copy assigns through both surfaces'
// pointers. Each surface begins with its own default brush.
TSurface::TSurface()
    : vert_bone1_no(NewArray<IntArray>()),
      vert_bone2_no(NewArray<IntArray>()),
      vert_bone3_no(NewArray<IntArray>()),
      vert_bone4_no(NewArray<IntArray>()),
      vert_weight1(NewArray<FloatArray>()),
      vert_weight2(NewArray<FloatArray>()),
      vert_weight3(NewArray<FloatArray>()),
      vert_weight4(NewArray<FloatArray>()),
      brush(platform::New<TBrush>()) {}

TSurface::~TSurface() { FreeVBO(); }

// Vertex data is copied field by field. The skinning data is written into the copy's own arrays
// made by its constructor, so the pointers are not shared.
TSurface::Ptr TSurface::Copy() const {
    auto copy = platform::New<TSurface>();
    copy->no_verts = no_verts;
    copy->no_tris = no_tris;
    copy->tris = tris;
    copy->vert_coords = vert_coords;
    copy->vert_tex_coords0 = vert_tex_coords0;
    copy->vert_tex_coords1 = vert_tex_coords1;
    copy->vert_norm = vert_norm;
    copy->vert_col = vert_col;
    *copy->vert_bone1_no = *vert_bone1_no;
    *copy->vert_bone2_no = *vert_bone2_no;
    *copy->vert_bone3_no = *vert_bone3_no;
    *copy->vert_bone4_no = *vert_bone4_no;
    *copy->vert_weight1 = *vert_weight1;
    *copy->vert_weight2 = *vert_weight2;
    *copy->vert_weight3 = *vert_weight3;
    *copy->vert_weight4 = *vert_weight4;
    // When this surface has no brush, the copy keeps the default brush its constructor made
    // instead of becoming Null.
    if (brush) copy->brush = brush->Copy();
    copy->vert_array_size = vert_array_size;
    copy->tri_array_size = tri_array_size;
    copy->vmin = vmin;
    copy->vmax = vmax;
    // vbo_id is not copied, so the copy starts with no buffer objects. kResetAll makes its first
    // UpdateVBO upload everything.
    copy->reset_vbo = kResetAll;
    return copy;
}

int TSurface::PaintSurface(const TBrush::Ptr& from) {
    // A Null brush changes nothing; the answer is 0 either way.
    if (!from) return 0;
    // The surface's brush may have been set to Null, so one is made before painting.
    if (!brush) brush = platform::New<TBrush>();
    brush->PaintFrom(*from);
    return 0;
}

int TSurface::ClearSurface(int clear_verts, int clear_tris) {
    if (clear_verts) {
        no_verts = 0;
        vert_coords.clear();
        vert_tex_coords0.clear();
        vert_tex_coords1.clear();
        vert_norm.clear();
        vert_col.clear();
        // The capacity goes back to 1 while the arrays are empty; GrowVertices sizes them again on
        // the next AddVertex.
        vert_array_size = 1;
    }
    if (clear_tris) {
        no_tris = 0;
        tris.clear();
        tri_array_size = 1;
    }
    // Every buffer is marked dirty, even when only one of the two parts was cleared.
    reset_vbo = kResetAll;
    return 0;
}

namespace {
// Never shrinks: a writer working on the arrays directly may have made them longer.
template <class Array>
void EnsureSize(Array& array, std::size_t size) {
    if (array.size() < size) array.resize(size);
}
}  // namespace

void TSurface::GrowVertices() {
    // The capacity doubles until it is strictly above no_verts. With 5 vertices it goes 1, 2, 4,
    // 8, so index no_verts always fits.
    vert_array_size = std::max(vert_array_size, 1);  // doubling 0 would never end
    while (vert_array_size <= no_verts) vert_array_size *= 2;
    // Checked even when the capacity holds, so a capacity set by hand never lets a
    // write run past the arrays.
    const std::size_t n = vert_array_size;
    // The multipliers 3, 2, 2, 3 and 4 are the per-vertex strides of each array.
    EnsureSize(vert_coords, n * 3);
    EnsureSize(vert_tex_coords0, n * 2);
    EnsureSize(vert_tex_coords1, n * 2);
    EnsureSize(vert_norm, n * 3);
    EnsureSize(vert_col, n * 4);
}

void TSurface::GrowTriangles() {
    // The same doubling applies to triangles. With no_tris at 4 the capacity becomes 8 and tris is
    // sized to 24.
    tri_array_size = std::max(tri_array_size, 1);
    while (tri_array_size <= no_tris) tri_array_size *= 2;
    EnsureSize(tris, static_cast<std::size_t>(tri_array_size) * 3);
}

// The w argument is ignored. The count rises before growing, so the capacity covers the new index
// no_verts - 1. No dirty bit is set here; UpdateVBO notices the changed vertex count instead.
int TSurface::AddVertex(float x, float y, float z, float u, float v, float) {
    ++no_verts;
    GrowVertices();
    const int i = no_verts - 1;
    // Writers directly on the arrays may have left values in the tail; a new vertex
    // starts without a normal and with a zero second UV set all the same.
    for (int k = 0; k < 3; ++k) vert_norm[3 * i + k] = 0.0f;
    vert_tex_coords1[2 * i] = vert_tex_coords1[2 * i + 1] = 0.0f;
    vert_coords[3 * i] = x;
    vert_coords[3 * i + 1] = y;
    vert_coords[3 * i + 2] = -z;
    vert_tex_coords0[2 * i] = u;
    vert_tex_coords0[2 * i + 1] = v;
    // A new vertex starts white and opaque in stored form, (1, 1, 1, 1).
    for (int k = 0; k < 4; ++k) vert_col[4 * i + k] = 1.0f;
    return i;
}

// Corners are stored as (v2, v1, v0), and only the low 16 bits of each index are kept. Vertex
// indices are not checked here; CornersInRange and RemoveVerts test them.
int TSurface::AddTriangle(int v0, int v1, int v2) {
    ++no_tris;
    GrowTriangles();
    const std::size_t t = static_cast<std::size_t>(no_tris - 1) * 3;
    tris[t] = static_cast<std::uint16_t>(v2);
    tris[t + 1] = static_cast<std::uint16_t>(v1);
    tris[t + 2] = static_cast<std::uint16_t>(v0);
    // Marks the coordinates and texture coordinates as dirty along with the triangles.
    reset_vbo |= kResetCoords | kResetTexCoords | kResetTris;
    return no_tris;
}

int TSurface::VertexCoords(int vid, float x, float y, float z) {
    if (!HasVertex(vid)) return 0;
    WriteStoredVector(vert_coords, vid, x, y, z);
    reset_vbo |= kResetCoords;
    return 0;
}

int TSurface::VertexColor(int vid, float r, float g, float b, float a) {
    if (!HasVertex(vid)) return 0;
    // Channels given in 0 to 255 are divided by 255, so 255 is stored as 1. Alpha is stored as
    // given, in 0 to 1.
    WriteEntry(vert_col, 4, vid, 0, r / 255.0f);
    WriteEntry(vert_col, 4, vid, 1, g / 255.0f);
    WriteEntry(vert_col, 4, vid, 2, b / 255.0f);
    WriteEntry(vert_col, 4, vid, 3, a);
    reset_vbo |= kResetColors;
    return 0;
}

int TSurface::VertexNormal(int vid, float nx, float ny, float nz) {
    if (!HasVertex(vid)) return 0;
    WriteStoredVector(vert_norm, vid, nx, ny, nz);
    reset_vbo |= kResetNormals;
    return 0;
}

int TSurface::VertexTexCoords(int vid, float u, float v, float, int coord_set) {
    if (!HasVertex(vid)) return 0;
    // A coord_set other than 0 or 1 writes nothing but still sets the dirty bit. The w argument is
    // ignored.
    if (coord_set == 0 || coord_set == 1) {
        FloatArray& set = coord_set == 0 ? vert_tex_coords0 : vert_tex_coords1;
        WriteEntry(set, 2, vid, 0, u);
        WriteEntry(set, 2, vid, 1, v);
    }
    reset_vbo |= kResetTexCoords;
    return 0;
}

// Each getter undoes the stored form: z and nz are negated back, and red, green and blue are
// multiplied by 255 while alpha is not scaled.
float TSurface::VertexX(int vid) const { return HasVertex(vid) ? ReadEntry(vert_coords, 3, vid, 0) : 0.0f; }
float TSurface::VertexY(int vid) const { return HasVertex(vid) ? ReadEntry(vert_coords, 3, vid, 1) : 0.0f; }
float TSurface::VertexZ(int vid) const { return HasVertex(vid) ? -ReadEntry(vert_coords, 3, vid, 2) : 0.0f; }
float TSurface::VertexRed(int vid) const { return HasVertex(vid) ? ReadEntry(vert_col, 4, vid, 0) * 255.0f : 0.0f; }
float TSurface::VertexGreen(int vid) const { return HasVertex(vid) ? ReadEntry(vert_col, 4, vid, 1) * 255.0f : 0.0f; }
float TSurface::VertexBlue(int vid) const { return HasVertex(vid) ? ReadEntry(vert_col, 4, vid, 2) * 255.0f : 0.0f; }
float TSurface::VertexAlpha(int vid) const { return HasVertex(vid) ? ReadEntry(vert_col, 4, vid, 3) : 0.0f; }
float TSurface::VertexNX(int vid) const { return HasVertex(vid) ? ReadEntry(vert_norm, 3, vid, 0) : 0.0f; }
float TSurface::VertexNY(int vid) const { return HasVertex(vid) ? ReadEntry(vert_norm, 3, vid, 1) : 0.0f; }
float TSurface::VertexNZ(int vid) const { return HasVertex(vid) ? -ReadEntry(vert_norm, 3, vid, 2) : 0.0f; }

float TSurface::VertexU(int vid, int coord_set) const {
    if (!HasVertex(vid) || (coord_set != 0 && coord_set != 1)) return 0.0f;
    return ReadEntry(coord_set == 0 ? vert_tex_coords0 : vert_tex_coords1, 2, vid, 0);
}

float TSurface::VertexV(int vid, int coord_set) const {
    if (!HasVertex(vid) || (coord_set != 0 && coord_set != 1)) return 0.0f;
    return ReadEntry(coord_set == 0 ? vert_tex_coords0 : vert_tex_coords1, 2, vid, 1);
}

// No third texture coordinate is stored, so w always reads 0.
float TSurface::VertexW(int, int) const { return 0.0f; }

int TSurface::TriangleVertex(int tri, int corner) const {
    if (tri < 0 || tri >= no_tris || corner < 0 || corner > 2) return 0;
    // Stored position 2 - corner undoes the reversal. Corner 0 of triangle t reads tris[3t + 2],
    // which AddTriangle filled with v0.
    const std::size_t at = static_cast<std::size_t>(tri) * 3 + (2 - corner);
    return at < tris.size() ? tris[at] : 0;
}

namespace {
struct Edges {
    float ax, ay, az, bx, by, bz;
};

// Edges a to b and b to c are taken in caller space through the getters. A triangle index out of
// range makes every corner vertex 0, giving zero edges and a zero normal.
Edges TriangleEdges(const TSurface& s, int tri) {
    const int a = s.TriangleVertex(tri, 0), b = s.TriangleVertex(tri, 1), c = s.TriangleVertex(tri, 2);
    return {s.VertexX(b) - s.VertexX(a), s.VertexY(b) - s.VertexY(a), s.VertexZ(b) - s.VertexZ(a),
            s.VertexX(c) - s.VertexX(b), s.VertexY(c) - s.VertexY(b), s.VertexZ(c) - s.VertexZ(b)};
}
}  // namespace

float TSurface::TriangleNX(int tri) const {
    const Edges e = TriangleEdges(*this, tri);
    return e.ay * e.bz - e.az * e.by;
}

float TSurface::TriangleNY(int tri) const {
    const Edges e = TriangleEdges(*this, tri);
    return e.az * e.bx - e.ax * e.bz;
}

float TSurface::TriangleNZ(int tri) const {
    const Edges e = TriangleEdges(*this, tri);
    // This is the cross product of the two edges. For a (0,0,0), b (1,0,0) and c (1,1,0), the
    // edges are (1,0,0) and (0,1,0), so NZ is 1, twice the area of 0.5.
    return e.ax * e.by - e.ay * e.bx;
}

int TSurface::Compare(const TSurface* other) const {
    if (!other) return 0;
    // The larger alpha_enable compares as 1, so opaque surfaces sort before blended ones.
    if (alpha_enable > other->alpha_enable) return 1;
    if (alpha_enable < other->alpha_enable) return -1;
    return 0;
}

bool TSurface::CornersInRange() const {
    // A negative triangle count is treated as 0.
    const std::size_t n = static_cast<std::size_t>(std::max(no_tris, 0)) * 3;
    if (tris.size() < n) return false;
    // The raw stored order is checked; the reversal does not matter for a range test.
    return std::all_of(tris.begin(), tris.begin() + n, [this](std::uint16_t v) { return v < no_verts; });
}

// Every triangle is read in caller order, only the triangles are cleared, and all but `tri` are
// added back. Later triangles move down one index. A `tri` outside the range removes nothing, yet
// the triangles are still rebuilt and every buffer is marked dirty.
int TSurface::RemoveTri(const Ptr& surface, int tri) {
    if (!surface) return 0;
    const int n = surface->no_tris;
    std::vector<std::array<int, 3>> corners(n);
    for (int t = 0; t < n; ++t)
        for (int j = 0; j < 3; ++j) corners[t][j] = surface->TriangleVertex(t, j);
    surface->ClearSurface(0, 1);
    for (int t = 0; t < n; ++t)
        if (t != tri) surface->AddTriangle(corners[t][0], corners[t][1], corners[t][2]);
    return 0;
}

namespace {
// Everything RemoveVerts carries over for one vertex, in interface form.
struct VertexRow {
    // w0 and w1 always hold 0, as VertexW answers.
    float x, y, z, nx, ny, nz, r, g, b, u0, v0, w0, u1, v1, w1;
};

VertexRow ReadRow(const TSurface& s, int v) {
    return {s.VertexX(v),   s.VertexY(v),     s.VertexZ(v),     s.VertexNX(v),    s.VertexNY(v),
            s.VertexNZ(v),  s.VertexRed(v),   s.VertexGreen(v), s.VertexBlue(v),  s.VertexU(v, 0),
            s.VertexV(v, 0), s.VertexW(v, 0), s.VertexU(v, 1),  s.VertexV(v, 1),  s.VertexW(v, 1)};
}

// Values go back through the public setters, so the caller-form values from ReadRow return to
// stored form. Alpha is set to 1, not carried over.
int AddRow(TSurface& s, const VertexRow& row) {
    const int v = s.AddVertex(row.x, row.y, row.z, 0.0f, 0.0f, 0.0f);
    s.VertexNormal(v, row.nx, row.ny, row.nz);
    s.VertexColor(v, row.r, row.g, row.b, 1.0f);
    s.VertexTexCoords(v, row.u0, row.v0, row.w0, 0);
    s.VertexTexCoords(v, row.u1, row.v1, row.w1, 1);
    return v;
}
}  // namespace

int TSurface::RemoveVerts(const Ptr& surface) {
    if (!surface) return 0;
    TSurface& s = *surface;
    const int n = s.no_tris, m = s.no_verts;
    std::vector<std::array<int, 3>> corners;
    corners.reserve(n);
    // Corners come from 16-bit storage and are never negative. A corner at or above m is caught
    // before it indexes `used`.
    std::vector<char> used(m, 0);
    for (int t = 0; t < n; ++t) {
        const std::array<int, 3> c{s.TriangleVertex(t, 0), s.TriangleVertex(t, 1), s.TriangleVertex(t, 2)};
        // A corner past the vertices has nothing to keep; its triangle cannot be drawn.
        if (std::any_of(c.begin(), c.end(), [m](int v) { return v >= m; })) continue;
        for (int v : c) used[v] = 1;
        corners.push_back(c);
    }
    // Rows must be read before ClearSurface empties the arrays.
    std::vector<VertexRow> rows(m);
    for (int v = 0; v < m; ++v)
        if (used[v]) rows[v] = ReadRow(s, v);

    // ClearSurface does not touch the skinning arrays or the brush.
    s.ClearSurface(1, 1);
    // Used vertices are added back in their old order, so each one maps to the number of used
    // vertices before it. For example, with used set {0, 2, 3}, vertex 3 becomes 2. The 0 left for
    // an unused vertex is never looked up.
    std::vector<int> new_index(m, 0);
    for (int v = 0; v < m; ++v)
        if (used[v]) new_index[v] = AddRow(s, rows[v]);
    // Kept triangles stay in their relative order. Their corner order also survives, because
    // TriangleVertex and AddTriangle reverse alike.
    for (const auto& c : corners) s.AddTriangle(new_index[c[0]], new_index[c[1]], new_index[c[2]]);
    return 0;
}

}  // namespace prismatek
