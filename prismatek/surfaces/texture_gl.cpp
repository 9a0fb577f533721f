/*
 * Wraps the GL calls for texture names, side limits and uploads, each returning early (answering 0
 * where it answers) while platform::GLReady is false. Upload writes to whatever Bind last bound,
 * so Bind must come first.
 */
#include "prismatek/surfaces/texture_gl.h"

#include "platform/gl.h"

namespace prismatek::texture_gl {

namespace {

// Indexed by strip position, so strip face 1 uploads to positive Z and face 4 to positive Y.
constexpr GLenum kStripFaces[6] = {
    GL_TEXTURE_CUBE_MAP_NEGATIVE_X, GL_TEXTURE_CUBE_MAP_POSITIVE_Z, GL_TEXTURE_CUBE_MAP_POSITIVE_X,
    GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, GL_TEXTURE_CUBE_MAP_POSITIVE_Y, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y,
};

// Any other face, kFlat among them, targets the 2D texture.
GLenum FaceTarget(int face) { return face >= 0 && face < 6 ? kStripFaces[face] : GL_TEXTURE_2D; }

}  // namespace

int MaxSide(bool cube) {
    if (!platform::GLReady()) return 0;
    GLint side = 0;
    glGetIntegerv(cube ? GL_MAX_CUBE_MAP_TEXTURE_SIZE : GL_MAX_TEXTURE_SIZE, &side);
    return side;
}

std::uint32_t Bind(std::uint32_t name, bool cube) {
    if (!platform::GLReady()) return 0;
    if (name == 0) glGenTextures(1, &name);
    glBindTexture(cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, name);
    return name;
}

void Upload(int face, int level, const platform::TPixmap& buffer) {
    if (!platform::GLReady()) return;
    // Row length counts pixels: a 1024-byte pitch at 4 bytes per pixel gives 256, so a window into
    // a wider buffer uploads without a copy.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, buffer.pitch / platform::BytesPerPixel(buffer.format));
    glTexImage2D(FaceTarget(face), level, GL_RGBA8, buffer.width, buffer.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 buffer.PixelPtr(0, 0));
}

void Delete(std::span<const std::uint32_t> names) {
    if (!platform::GLReady()) return;
    for (GLuint name : names)
        if (name != 0) glDeleteTextures(1, &name);
}

}  // namespace prismatek::texture_gl
