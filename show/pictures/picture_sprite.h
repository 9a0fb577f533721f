#pragma once
// The road of every picture from file to screen: the image library decodes the file,
// the picture is brought to power-of-two sides within the texture-size limit and handed
// over as an RGBA pixel buffer with the picture's own size, and the buffer becomes a
// texture on a new sprite whose shape keeps the picture's aspect. Each step hands its
// results back as a value, so pictures may be decoded and made into sprites in any order.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/list.h"
#include "platform/pixmap.h"
#include "prismatek/core/entity.h"
#include "prismatek/meshes/sprite.h"
#include "show/pictures/picture_load.h"
#include "show/pictures/scaled_picture.h"

namespace korvelle {

struct ShowState;

// A picture sprite with the bytes of video memory its texture takes (width x height x 4).
struct PictureSprite {
    std::shared_ptr<prismatek::TSprite> sprite;
    std::int32_t vramSize = 0;
    explicit operator bool() const { return sprite != nullptr; }
};

// A full-bright sprite under the parent (Null: the root) showing the picture's buffer as
// a texture of its own, shaped by the picture's raw size. No sprite, with a log line and
// nothing left behind, when there is no buffer or it cannot be made.
PictureSprite SpriteFromPixmap(ShowState& show, const ScaledPicture& picture,
                               const std::shared_ptr<prismatek::TEntity>& parent);
PictureSprite LoadFormattedSprite(ShowState& show, const std::string& path,
                                  const std::shared_ptr<prismatek::TEntity>& parent, float quality);
// Appends a sprite for each buffer (Null entries skipped), each shaped by its buffer's
// sides: bare buffers carry no raw size. Answers 0.
std::int32_t AddPictureListToSpriteList(ShowState& show, const platform::TList<platform::TPixmap>& buffers,
                                        platform::TList<prismatek::TSprite>& sprites,
                                        const std::shared_ptr<prismatek::TEntity>& parent);

}  // namespace korvelle
