#include "prismatek/core/global.h"
#include "prismatek/surfaces/texture.h"
#include "prismatek/surfaces/texture_gl.h"

namespace prismatek {

int TTexture::BackBufferToTex(int mipmap_level, int frame) {
    const bool cube = flags & kCubeMap;
    if (cube && (cube_face < 0 || cube_face > 5)) return 0;
    // A frame that does not exist (or a freed texture) has no name to copy into.
    const std::uint32_t name = FrameName(cube ? 0 : frame);
    if (name == 0) return 0;
    // The top-left corner of the picture: GL counts window rows from the bottom.
    texture_gl::CopyBackBuffer(name, cube ? cube_face : texture_gl::kFlat, mipmap_level, TGlobal::height - height,
                               width, height);
    return 0;
}

}  // namespace prismatek
