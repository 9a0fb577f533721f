#pragma once
// Engine textures and brushes made from a pixel buffer held in memory instead of a file:
// every picture the show draws is uploaded this way. What they make are plain TTexture
// and TBrush records, listed and freed like any other; the two kinds below only add the
// making, and no object of either kind is ever created.

#include <memory>

#include "platform/pixmap.h"
#include "prismatek/surfaces/brush.h"
#include "prismatek/surfaces/texture.h"

namespace korvelle {

class PixTTexture : public prismatek::TTexture {
public:
    // One frame of the whole buffer.
    static Ptr LoadTexturePixMap(const PixmapPtr& buffer, int flags, Ptr texture = nullptr);
    // Fills `texture` (a new one when Null), named "pixmap", with the buffer prepared for
    // the flags (and the texture filters' flags), cut into frame_count frames of a grid of
    // frame_width x frame_height cells from first_frame on (0 x 0: the whole buffer), and
    // uploads each frame with the sides it has. The texture joins tex_list once it has
    // its frames. Null, with nothing listed, for no buffer or a grid that does not fit.
    static Ptr LoadAnimTexturePixMap(const PixmapPtr& buffer, int flags, int frame_width, int frame_height,
                                     int first_frame, int frame_count, Ptr texture = nullptr);
};

class PixTBrush : public prismatek::TBrush {
public:
    // A new white brush with the buffer's texture in slot 0. The scales are taken for the
    // call's shape and not applied. Without a texture the brush has no slot in use.
    static Ptr LoadBrushPixmap(const prismatek::TTexture::PixmapPtr& buffer, int flags, float u_scale,
                               float v_scale);
};

prismatek::TTexture::Ptr LoadTexturePixmap(const prismatek::TTexture::PixmapPtr& buffer, int flags);
prismatek::TBrush::Ptr LoadBrushPixmap(const prismatek::TTexture::PixmapPtr& buffer, int flags, float u_scale,
                                       float v_scale);

}  // namespace korvelle
