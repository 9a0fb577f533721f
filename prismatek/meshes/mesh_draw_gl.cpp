// Drawing a mesh for the current camera: every surface with one indexed draw, opaque
// surfaces before blended ones, its material and texture units set from the entity's and
// the surface's brushes and switched back off after the draw. Nothing is cached between
// surfaces: each sends every state it depends on, so no surface's look depends on the one
// drawn before it.


#include "platform/gl.h"
#include "prismatek/core/global.h"
#include "prismatek/meshes/material_state.h"
#include "prismatek/meshes/mesh.h"
#include "prismatek/meshes/texture_units.h"

namespace prismatek {
namespace {

bool HoldsPerVertex(const TSurface::FloatArray& array, std::size_t per_vertex, std::size_t vertices) {
    return array.size() >= per_vertex * vertices;
}

// Whether GL can draw the surface without reading past an array: every array holds its
// share of every vertex and every corner names an existing vertex. Corners are not checked
// where they are added, so a surface that breaks this is left undrawn.
bool SafeToDraw(const TSurface& surface) {
    if (surface.no_verts < 0 || surface.no_tris < 0) return false;
    const auto vertices = static_cast<std::size_t>(surface.no_verts);
    return HoldsPerVertex(surface.vert_coords, 3, vertices) && HoldsPerVertex(surface.vert_norm, 3, vertices) &&
           HoldsPerVertex(surface.vert_col, 4, vertices) && HoldsPerVertex(surface.vert_tex_coords0, 2, vertices) &&
           HoldsPerVertex(surface.vert_tex_coords1, 2, vertices) && surface.CornersInRange();
}

// A deformed copy stands in for its surface's positions only while it has one for every
// vertex; a surface added or grown after loading draws from its own.
bool CoversPositions(const TSurface& copy, const TSurface& surface) {
    return copy.no_verts >= surface.no_verts &&
           HoldsPerVertex(copy.vert_coords, 3, static_cast<std::size_t>(surface.no_verts));
}

bool HasBufferObjects() { return glBindBufferARB != nullptr && glGenBuffersARB != nullptr; }

// Brings the buffers up to date. UpdateVBO uploads only what is stale, and also what grew
// without a mark, so a buffer never holds fewer elements than the vertex count.
void RefreshBuffers(TSurface& surface) {
    if (surface.vbo_id[TSurface::kVboCoords] == 0) surface.reset_vbo = TSurface::kResetAll;
    surface.UpdateVBO();
}

void BindVertexData(const TSurface& surface, const TSurface& positions, bool buffers) {
    if (buffers) {
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, positions.vbo_id[TSurface::kVboCoords]);
        glVertexPointer(3, GL_FLOAT, 0, nullptr);
        glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, surface.vbo_id[TSurface::kVboTris]);
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, surface.vbo_id[TSurface::kVboNormals]);
        glNormalPointer(GL_FLOAT, 0, nullptr);
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, surface.vbo_id[TSurface::kVboColors]);
        glColorPointer(4, GL_FLOAT, 0, nullptr);
        return;
    }
    if (HasBufferObjects()) {
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
        glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
    }
    glVertexPointer(3, GL_FLOAT, 0, positions.vert_coords.data());
    glColorPointer(4, GL_FLOAT, 0, surface.vert_col.data());
    glNormalPointer(GL_FLOAT, 0, surface.vert_norm.data());
}

}  // namespace

// What every surface of one Update shares.
struct TMesh::DrawPass {
    bool fog = false;     // fog was on when the mesh began: each surface ends with it on again
    int max_units = -1;   // asked of GL when the first textured surface needs it

    int MaxUnits() {
        if (max_units < 0) max_units = AvailableTextureUnits();
        return max_units;
    }
};

int TMesh::Update() {
    if (!platform::GLReady()) return 0;
    DrawPass pass;
    pass.fog = glIsEnabled(GL_FOG) == GL_TRUE;
    glDisable(GL_ALPHA_TEST);
    // A mesh with a draw order is drawn over what is there, whatever its depth.
    const bool depth = order == 0;
    depth ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    glDepthMask(depth ? GL_TRUE : GL_FALSE);

    DrawSurfaces(pass, false);
    DrawSurfaces(pass, true);
    return 0;
}

bool TMesh::SurfaceBlended(std::size_t position, const TSurface& surface) const {
    // A surface added since the last classification falls back on its own mark.
    if (position < alpha_marks.size()) return alpha_marks[position] != 0;
    return surface.alpha_enable == 1;
}

void TMesh::DrawSurfaces(DrawPass& pass, bool blended) {
    // The deformed copies pair with the surfaces by list position, whatever order they
    // are drawn in; walking both lists together needs no look-up.
    auto copy = anim_surf_list->begin();
    std::size_t position = 0;
    for (const auto& surface : *surf_list) {
        TSurface* deformed = nullptr;
        if (copy != anim_surf_list->end()) deformed = (copy++)->get();
        if (SurfaceBlended(position++, *surface) != blended) continue;
        DrawSurface(pass, *surface, anim != 0 ? deformed : nullptr, blended);
    }
}

void TMesh::DrawSurface(DrawPass& pass, TSurface& surface, TSurface* deformed, bool blended) {
    if (!SafeToDraw(surface)) return;

    // Every surface draws from its buffers where GL has them, however small: drawing from
    // client arrays makes the driver copy the arrays at every draw, which for a show of
    // hundreds of sprites costs more than the rest of the frame.
    const bool buffers = TGlobal::vbo_enabled != 0 && HasBufferObjects();
    if (buffers) {
        RefreshBuffers(surface);
        if (deformed) RefreshBuffers(*deformed);
    }
    const bool moved = anim_render != 0 && deformed && CoversPositions(*deformed, surface);
    const TSurface& positions = moved ? *deformed : surface;

    const TMaterialState material =
        CombineMaterial(brush.get(), surface.brush.get(), fade_alpha, blended,
                        {TGlobal::ambient_red, TGlobal::ambient_green, TGlobal::ambient_blue});
    ApplyMaterialSwitches(material);
    BindVertexData(surface, positions, buffers);
    ApplyLightingValues(material);

    // Most surfaces carry no texture: they need not ask GL how many units it has.
    const bool textured = (brush && brush->no_texs > 0) || (surface.brush && surface.brush->no_texs > 0);
    const TTextureUnits units =
        textured ? ChooseTextureUnits(brush.get(), surface.brush.get(), pass.MaxUnits()) : TTextureUnits{};
    ApplyTextureUnits(units, surface, buffers);

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glMultMatrixf(DrawingMatrix().Data());
    glDrawElements(GL_TRIANGLES, 3 * surface.no_tris, GL_UNSIGNED_SHORT, buffers ? nullptr : surface.tris.data());
    glPopMatrix();

    ReleaseTextureUnits(units.count);
    if (pass.fog) glEnable(GL_FOG);
}

}  // namespace prismatek
