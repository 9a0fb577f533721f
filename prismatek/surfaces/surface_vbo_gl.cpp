/*
 * Uploads a surface's arrays into six GL buffer objects and frees them. UpdateVBO makes the names
 * when they are missing or left from a closed display. It then widens the dirty bits with every
 * buffer whose recorded count differs from the current one, and hands those bits to UploadBuffers.
 * FreeVBO and ForgetBuffers reset the names, the counts and the dirty bits together.
 */
#include <algorithm>

#include "platform/display.h"
#include "platform/gl.h"
#include "prismatek/surfaces/surface.h"

namespace prismatek {

namespace {

template <class Array>
void FillBuffer(GLenum target, GLuint name, const Array& array, std::size_t entries) {
    // Never read past the array, even if a direct writer left it shorter than its count.
    entries = std::min(entries, array.size());
    glBindBufferARB(target, name);
    // The size is in bytes: 10 vertices of coordinates are 30 floats, 120 bytes.
    glBufferDataARB(target, static_cast<GLsizeiptrARB>(entries * sizeof(typename Array::value_type)),
                    array.data(), GL_STATIC_DRAW_ARB);
}

}  // namespace

void TSurface::UploadBuffers(int bits) {
    // Negative counts are read as 0.
    const std::size_t verts = std::max(no_verts, 0);
    const std::size_t corners = static_cast<std::size_t>(std::max(no_tris, 0)) * 3;
    if (bits & kResetCoords) FillBuffer(GL_ARRAY_BUFFER_ARB, vbo_id[kVboCoords], vert_coords, verts * 3);
    if (bits & kResetTexCoords) {
        FillBuffer(GL_ARRAY_BUFFER_ARB, vbo_id[kVboTexCoords0], vert_tex_coords0, verts * 2);
        // Both texture-coordinate sets share the single bit kResetTexCoords.
        FillBuffer(GL_ARRAY_BUFFER_ARB, vbo_id[kVboTexCoords1], vert_tex_coords1, verts * 2);
    }
    if (bits & kResetNormals) FillBuffer(GL_ARRAY_BUFFER_ARB, vbo_id[kVboNormals], vert_norm, verts * 3);
    if (bits & kResetColors) FillBuffer(GL_ARRAY_BUFFER_ARB, vbo_id[kVboColors], vert_col, verts * 4);
    if (bits & kResetTris) FillBuffer(GL_ELEMENT_ARRAY_BUFFER_ARB, vbo_id[kVboTris], tris, corners);
}

int TSurface::UpdateVBO() {
    if (!platform::GLReady()) return 0;
    // Names from an earlier display are forgotten, not deleted.
    if (vbo_id[0] != 0 && vbo_generation_ != platform::DisplayGeneration()) ForgetBuffers();
    if (vbo_id[0] == 0) {
        glGenBuffersARB(6, vbo_id.data());
        vbo_generation_ = platform::DisplayGeneration();
        uploaded_count_.fill(0);
    }
    // -1 becomes 31, the five defined bits.
    if (reset_vbo == kResetAll) reset_vbo = 31;
    // Adding vertices sets no bit, so a buffer filled before may now be shorter than the
    // vertex count; such a buffer is filled again whatever its bit says.
    const std::array<int, 6> bit_of{kResetCoords, kResetTexCoords, kResetTexCoords,
                                     kResetNormals, kResetColors, kResetTris};
    int bits = reset_vbo;
    for (int i = 0; i < 6; ++i) {
        const int count = i == kVboTris ? no_tris : no_verts;
        if (uploaded_count_[i] != count) bits |= bit_of[i];
    }
    UploadBuffers(bits);
    for (int i = 0; i < 6; ++i)
        if (bits & bit_of[i]) uploaded_count_[i] = i == kVboTris ? no_tris : no_verts;
    reset_vbo = 0;
    return 0;
}

int TSurface::FreeVBO() {
    if (vbo_id[0] == 0) return 0;
    // Only names made under the open display are deleted; those of a closed display went with it.
    if (platform::GLReady() && vbo_generation_ == platform::DisplayGeneration())
        glDeleteBuffersARB(6, vbo_id.data());
    ForgetBuffers();
    return 0;
}

void TSurface::ForgetBuffers() {
    vbo_id.fill(0);
    uploaded_count_.fill(0);
    // kResetAll makes the next UpdateVBO fill every buffer.
    reset_vbo = kResetAll;
}

}  // namespace prismatek
