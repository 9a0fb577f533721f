/*
 * Turns an in-memory pixel buffer into a listed engine texture, and wraps that texture in a brush.
 * The single-frame loader asks the animated loader for one frame of a 0 x 0 grid. The animated
 * loader names the texture, sets and filters its flags, prepares the pixmap, uploads the frames
 * and only then lists the texture. The brush loader and the two free functions only forward to
 * these.
 */
#include "korvelle/pixmapbrush.h"

#include "platform/memory.h"

namespace korvelle {

using prismatek::TBrush;
using prismatek::TTexture;

TTexture::Ptr PixTTexture::LoadTexturePixMap(const PixmapPtr& buffer, int flags, Ptr texture) {
    return LoadAnimTexturePixMap(buffer, flags, 0, 0, 0, 1, std::move(texture));
}

TTexture::Ptr PixTTexture::LoadAnimTexturePixMap(const PixmapPtr& buffer, int flags, int frame_width,
                                                 int frame_height, int first_frame, int frame_count,
                                                 Ptr texture) {
    if (!buffer) return nullptr;
    // A texture passed in is filled in place and returned, so the caller's record is reused rather
    // than replaced.
    if (!texture) texture = platform::New<TTexture>();
    texture->file = "pixmap";
    texture->file_abs = "pixmap";
    texture->flags = flags;
    texture->FilterFlags();
    // The same preparation and upload as a texture loaded from a file, but for the
    // power-of-two resize: buffers come at the sides they are to be drawn with.
    texture->pixmap = PreparePixmap(buffer, texture->flags);
    // On failure nothing is listed, but a passed-in texture keeps the name, flags and pixmap
    // already set on it.
    if (!texture->pixmap || !texture->UploadFrameGrid(frame_width, frame_height, first_frame, frame_count, false))
        return nullptr;
    texture->ListTexture(texture);
    return texture;
}

TBrush::Ptr PixTBrush::LoadBrushPixmap(const TTexture::PixmapPtr& buffer, int flags, float, float) {
    auto brush = platform::New<TBrush>();
    // The brush is returned whether or not the texture loaded, so this call does not give null for
    // a bad buffer.
    if (auto texture = PixTTexture::LoadTexturePixMap(buffer, flags)) {
        brush->tex[0] = std::move(texture);
        brush->no_texs = 1;
    }
    return brush;
}

TTexture::Ptr LoadTexturePixmap(const TTexture::PixmapPtr& buffer, int flags) {
    return PixTTexture::LoadTexturePixMap(buffer, flags);
}

TBrush::Ptr LoadBrushPixmap(const TTexture::PixmapPtr& buffer, int flags, float u_scale, float v_scale) {
    return PixTBrush::LoadBrushPixmap(buffer, flags, u_scale, v_scale);
}

}  // namespace korvelle
