#include <algorithm>

#include "platform/memory.h"
#include "prismatek/surfaces/texture.h"
#include "prismatek/surfaces/texture_gl.h"

namespace prismatek {

bool TTexture::UploadCubeFaces(int face_width) {
    // Every face is cut and fitted before anything is uploaded, so a face that cannot be
    // made leaves no half-made cube map behind.
    std::vector<PixmapPtr> faces;
    for (int i = 0; i < 6; ++i) {
        faces.push_back(AdjustPixmap(pixmap->Window(i * face_width, 0, face_width, pixmap->height), true));
        if (!faces.back()) return false;
    }
    no_frames = 1;
    if (gltex.empty()) gltex.resize(1, 0);
    BindFrameName(0, true);
    for (int i = 0; i < 6; ++i) {
        width = faces[i]->width;
        height = faces[i]->height;
        texture_gl::Upload(i, 0, *faces[i]);
    }
    no_mipmaps = 0;
    return true;
}

TTexture::Ptr TTexture::CreateCubeMapTexture(int w, int h, int f, Ptr texture) {
    // A side below 1 has no texels to upload.
    w = std::max(w, 1);
    h = std::max(h, 1);
    auto blank = CreateBlankPixmap(std::int64_t{w} * 6, h);
    if (!blank) return nullptr;
    return FinishCreate(std::move(texture), std::move(blank), f, [w](TTexture& t) { return t.UploadCubeFaces(w); });
}

TTexture::Ptr TTexture::LoadCubeMapTexture(const std::string& file, int f, Ptr texture) {
    return LoadAndUpload(file, f, std::move(texture), [](TTexture& t) {
        // A strip narrower than six pixels has no faces to cut.
        return t.pixmap->width >= 6 && t.UploadCubeFaces(t.pixmap->width / 6);
    });
}

}  // namespace prismatek
