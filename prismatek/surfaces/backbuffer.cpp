#include "prismatek/core/global.h"
#include "platform/gl.h"
#include "prismatek/surfaces/texture.h"

namespace prismatek {

namespace {

// The copy stores the bottom row first, so the faces that look up and down swap places
// against the strip order of the loaders.
constexpr GLenum kCopyFaces[6] = {
    GL_TEXTURE_CUBE_MAP_NEGATIVE_X, GL_TEXTURE_CUBE_MAP_POSITIVE_Z, GL_TEXTURE_CUBE_MAP_POSITIVE_X,
    GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, GL_TEXTURE_CUBE_MAP_POSITIVE_Y,
};

}  // namespace

int TTexture::BackBufferToTex(int mipmap_level, int frame) {
    if (!platform::GLReady()) return 0;
    const bool cube = flags & kCubeMap;
    // A frame that does not exist (or a freed texture) has no name to copy into.
    const GLuint name = FrameName(cube ? 0 : frame);
    if (name == 0) return 0;
    GLenum target = GL_TEXTURE_2D;
    if (cube) {
        if (cube_face < 0 || cube_face > 5) return 0;
        target = kCopyFaces[cube_face];
    }
    glBindTexture(cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, name);
    // The top-left corner of the picture: GL counts window rows from the bottom.
    glCopyTexImage2D(target, mipmap_level, GL_RGBA8, 0, TGlobal::height - height, width, height, 0);
    return 0;
}

}  // namespace prismatek
