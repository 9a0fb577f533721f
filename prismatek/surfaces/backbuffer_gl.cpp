#include "platform/gl.h"
#include "prismatek/surfaces/texture_gl.h"

namespace prismatek::texture_gl {

namespace {

// The copy stores the bottom row first, so the faces that look up and down swap places
// against the strip order of the loaders.
constexpr GLenum kCopyFaces[6] = {
    GL_TEXTURE_CUBE_MAP_NEGATIVE_X, GL_TEXTURE_CUBE_MAP_POSITIVE_Z, GL_TEXTURE_CUBE_MAP_POSITIVE_X,
    GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, GL_TEXTURE_CUBE_MAP_POSITIVE_Y,
};

}  // namespace

void CopyBackBuffer(std::uint32_t name, int face, int level, int y, int width, int height) {
    if (!platform::GLReady() || face < kFlat || face > 5) return;
    const bool cube = face != kFlat;
    glBindTexture(cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, name);
    glCopyTexImage2D(cube ? kCopyFaces[face] : GL_TEXTURE_2D, level, GL_RGBA8, 0, y, width, height, 0);
}

}  // namespace prismatek::texture_gl
