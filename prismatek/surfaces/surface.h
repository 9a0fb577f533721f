#pragma once
// TSurface: the geometry of one drawable part of a mesh. The arrays hold their data in
// the exact form drawing hands to GL (positions and normals with z negated, triangle
// corners reversed, colours 0 to 1), so drawing never converts; the operations convert
// at the boundary and answer in the form they were given.
//
// Every writer of the arrays ORs the matching bits into reset_vbo so the next UpdateVBO
// uploads only what changed.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/memory.h"
#include "prismatek/surfaces/brush.h"

namespace prismatek {

class TSurface {
public:
    using Ptr = std::shared_ptr<TSurface>;
    using FloatArray = platform::CountedVector<float>;
    using IntArray = platform::CountedVector<std::int32_t>;
    using IndexArray = platform::CountedVector<std::uint16_t>;

    // Dirty bits of reset_vbo.
    static constexpr int kResetCoords = 1;
    static constexpr int kResetTexCoords = 2;
    static constexpr int kResetNormals = 4;
    static constexpr int kResetColors = 8;
    static constexpr int kResetTris = 16;
    static constexpr int kResetAll = -1;

    // Buffer objects: indices into vbo_id.
    enum VboIndex { kVboCoords, kVboTexCoords0, kVboTexCoords1, kVboNormals, kVboColors, kVboTris };

    TSurface();
    ~TSurface();
    TSurface(const TSurface&) = delete;
    TSurface& operator=(const TSurface&) = delete;

    int no_verts = 0;
    int no_tris = 0;
    IndexArray tris;               // 3 per triangle, corners in reverse order
    FloatArray vert_coords;        // x, y, -z
    FloatArray vert_tex_coords0;   // u, v
    FloatArray vert_tex_coords1;   // u, v
    FloatArray vert_norm;          // nx, ny, -nz
    FloatArray vert_col;           // r, g, b, a in 0 to 1
    // Skinning data: sized and filled by the model loader only. Held by shared pointer
    // because the animated copies of a mesh share them.
    std::shared_ptr<IntArray> vert_bone1_no, vert_bone2_no, vert_bone3_no, vert_bone4_no;
    std::shared_ptr<FloatArray> vert_weight1, vert_weight2, vert_weight3, vert_weight4;
    TBrush::Ptr brush;
    std::array<std::uint32_t, 6> vbo_id{};  // 0 in entry 0: no buffer objects
    int vert_array_size = 1;
    int tri_array_size = 1;
    int vmin = 1000000;
    int vmax = 0;
    int reset_vbo = kResetAll;
    int alpha_enable = 0;

    // A new surface with the same geometry (no array shared) and a copy of the brush.
    Ptr Copy() const;
    // Copies the brush's fields and texture slots into the surface's own brush, keeping
    // its tex_frame. A Null brush is ignored.
    int PaintSurface(const TBrush::Ptr& brush);
    int ClearSurface(int clear_verts = 1, int clear_tris = 1);

    int AddVertex(float x, float y, float z, float u = 0.0f, float v = 0.0f, float w = 0.0f);
    // Answers the triangle count after the addition.
    int AddTriangle(int v0, int v1, int v2);
    int CountVertices() const { return no_verts; }
    int CountTriangles() const { return no_tris; }

    // Setters ignore a vertex outside 0 to no_verts - 1; getters answer 0 for it.
    int VertexCoords(int vid, float x, float y, float z);
    int VertexColor(int vid, float r, float g, float b, float a = 1.0f);
    int VertexNormal(int vid, float nx, float ny, float nz);
    int VertexTexCoords(int vid, float u, float v, float w = 0.0f, int coord_set = 0);
    float VertexX(int vid) const;
    float VertexY(int vid) const;
    float VertexZ(int vid) const;
    float VertexRed(int vid) const;
    float VertexGreen(int vid) const;
    float VertexBlue(int vid) const;
    float VertexAlpha(int vid) const;
    float VertexNX(int vid) const;
    float VertexNY(int vid) const;
    float VertexNZ(int vid) const;
    float VertexU(int vid, int coord_set = 0) const;
    float VertexV(int vid, int coord_set = 0) const;
    float VertexW(int vid, int coord_set = 0) const;
    // The vertex at a corner, in the order given to AddTriangle; 0 for a triangle outside
    // 0 to no_tris - 1 or a corner outside 0 to 2.
    int TriangleVertex(int tri, int corner) const;
    // Smooth normals are a whole-mesh operation; a single surface has nothing to do.
    int UpdateNormals() { return 0; }
    // Face normal, not normalised (its length is twice the area).
    float TriangleNX(int tri) const;
    float TriangleNY(int tri) const;
    float TriangleNZ(int tri) const;

    // Creates the buffer objects when missing and uploads the dirty arrays. A buffer
    // whose count changed since its last upload is uploaded too, so no buffer is ever
    // shorter than what drawing reads. Names left from a display that has since closed
    // are replaced. Does nothing while no display is open.
    int UpdateVBO();
    // Deletes the buffer objects (only those of the open display: the others went with
    // theirs) and forgets their names.
    int FreeVBO();

    // Orders surfaces by alpha_enable, opaque first: 1, -1 or 0; 0 for Null.
    int Compare(const TSurface* other) const;

    // True when every triangle corner names an existing vertex, so the triangles can be
    // drawn without reading past the vertex arrays.
    bool CornersInRange() const;

    static int RemoveTri(const Ptr& surface, int tri);
    // Keeps only the vertices that triangles use, renumbering the corners. A triangle
    // that names a vertex that does not exist is dropped.
    static int RemoveVerts(const Ptr& surface);

private:
    bool HasVertex(int vid) const { return vid >= 0 && vid < no_verts; }
    void GrowVertices();
    void GrowTriangles();
    void UploadBuffers(int bits);
    void ForgetBuffers();

    // Counts the buffers were last filled with (vertices for 0 to 4, triangles for 5).
    std::array<int, 6> uploaded_count_{};
    // The display the buffer names were made under: names of a closed display are gone
    // and may name another object in a later one.
    std::uint32_t vbo_generation_ = 0;
};

}  // namespace prismatek
