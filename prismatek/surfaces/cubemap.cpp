#include <algorithm>

#include "platform/memory.h"
#include "prismatek/surfaces/texture.h"
#include "prismatek/surfaces/texture_gl.h"

namespace prismatek {

namespace {

// Strip part i goes to this face: the strip runs left, front, right, back, up, down.
constexpr GLenum kStripFaces[6] = {
    GL_TEXTURE_CUBE_MAP_NEGATIVE_X, GL_TEXTURE_CUBE_MAP_POSITIVE_Z, GL_TEXTURE_CUBE_MAP_POSITIVE_X,
    GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, GL_TEXTURE_CUBE_MAP_POSITIVE_Y, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y,
};

}  // namespace

void TTexture::UploadCubeFaces(int face_width) {
    no_frames = 1;
    const bool gl = platform::GLReady();
    const GLuint name = NewGLName(GL_TEXTURE_CUBE_MAP);
    for (int i = 0; i < 6; ++i) {
        PixmapPtr face = AdjustPixmap(pixmap->Window(i * face_width, 0, face_width, pixmap->height));
        width = face->width;
        height = face->height;
        if (gl) detail::TexImage(kStripFaces[i], 0, *face);
    }
    no_mipmaps = 0;
    if (gltex.empty()) gltex.resize(1, 0);
    gltex[0] = name;
}

TTexture::Ptr TTexture::CreateCubeMapTexture(int w, int h, int f, Ptr texture) {
    if (!texture) {
        texture = platform::New<TTexture>();
        texture->ListTexture(texture);
    }
    w = std::max(w, 1);
    h = std::max(h, 1);
    texture->pixmap = platform::TPixmap::Create(w * 6, h, platform::PixelFormat::RGBA8888);
    texture->pixmap->Clear(0);
    texture->flags = f;
    texture->UploadCubeFaces(w);
    return texture;
}

TTexture::Ptr TTexture::LoadCubeMapTexture(const std::string& file, int f, Ptr texture) {
    return LoadAndUpload(file, f, std::move(texture), [](TTexture& t) {
        // A strip narrower than six pixels has no faces to cut.
        if (t.pixmap->width < 6) return false;
        t.UploadCubeFaces(t.pixmap->width / 6);
        return true;
    });
}

}  // namespace prismatek
