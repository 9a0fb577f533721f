// Picture sprites, as picture_sprite.h declares them.

#include "show/pictures/picture_sprite.h"

#include <algorithm>
#include <limits>

#include "korvelle/pixmapbrush.h"
#include "prismatek/surfaces/brush.h"
#include "prismatek/surfaces/surface.h"
#include "show/base/log.h"
#include "show/base/state.h"

namespace korvelle {
namespace {

// Four bytes per texel, counted in 64 bits and capped at the int32 maximum. A 65536 x 65536
// texture would overflow 32 bits, so it reports 2147483647.
std::int32_t TextureBytes(const prismatek::TTexture& texture) {
    const std::int64_t bytes = std::int64_t{texture.TextureWidth()} * texture.TextureHeight() * 4;
    return static_cast<std::int32_t>(std::min<std::int64_t>(bytes, std::numeric_limits<std::int32_t>::max()));
}

// The longer side spans the quad's 2 units; the shorter keeps the picture's aspect. Before
// a raw size is known, the buffer's own sides serve.
void ShapeSprite(prismatek::TSprite& sprite, std::int32_t rawWidth, std::int32_t rawHeight,
                 const platform::TPixmap& buffer) {
    // A zero or negative raw side means the size is unknown, so both raw sides are taken from the
    // buffer together.
    if (rawWidth <= 0 || rawHeight <= 0) {
        rawWidth = buffer.width;
        rawHeight = buffer.height;
    }
    const auto w = static_cast<float>(rawWidth), h = static_cast<float>(rawHeight);
    // A 400 x 300 picture scales to 1 x 0.75 and a 300 x 400 one to 0.75 x 1. Equal sides take the
    // first branch, giving 1 x 1.
    if (h <= w)
        sprite.ScaleSprite(1.0f, h / w);
    else
        sprite.ScaleSprite(w / h, 1.0f);
}

}  // namespace

PictureSprite SpriteFromPixmap(ShowState& show, const ScaledPicture& picture,
                               const std::shared_ptr<prismatek::TEntity>& parent) {
    const std::shared_ptr<platform::TPixmap>& buffer = picture.pixmap;
    if (!buffer) {
        logString(show, "No pixmap to make sprite from");
        return {};
    }
    const auto texture = LoadTexturePixmap(buffer, prismatek::TTexture::kColor);
    // No sprite exists yet at this point, and a Null texture holds nothing to free, so a plain
    // return leaves nothing behind.
    if (!texture) {
        logString(show, "Failed to make texture for sprite");
        return {};
    }
    auto sprite = prismatek::TSprite::CreateSprite(parent);
    // A failure frees what was made for it, so no sprite or texture stays in the engine
    // where nothing can reach it.
    const auto failed = [&](const std::string& message) {
        logString(show, message);
        sprite->FreeEntity();
        texture->FreeTexture();
        return PictureSprite{};
    };
    // Each failure from here on goes through failed, since a sprite and a texture now both exist.
    const auto surface = sprite->GetSurface(1);
    if (!surface) return failed("Failed to get surface for sprite");
    const auto brush = prismatek::TBrush::CreateBrush(255.0f, 255.0f, 255.0f);
    if (!brush) return failed("Failed to get brush for sprite texture");
    brush->BrushTexture(texture, 0, 0);
    surface->PaintSurface(brush);
    // The brush is freed straight after painting, so only the sprite and the texture outlive this
    // call.
    brush->FreeBrush();
    ShapeSprite(*sprite, picture.rawWidth, picture.rawHeight, *buffer);
    // vramSize comes from the texture's sides as the texture reports them, not from the buffer's.
    return {std::move(sprite), TextureBytes(*texture)};
}

PictureSprite LoadFormattedSprite(ShowState& show, const std::string& path,
                                  const std::shared_ptr<prismatek::TEntity>& parent, float quality) {
    const ScaledPicture picture = LoadScaledPixmap(show, path, quality);
    // An empty load has already logged its reason in LoadScaledPixmap, so no sprite is attempted
    // and nothing more is logged.
    return picture ? SpriteFromPixmap(show, picture, parent) : PictureSprite{};
}

std::int32_t AddPictureListToSpriteList(ShowState& show, const platform::TList<platform::TPixmap>& buffers,
                                        platform::TList<prismatek::TSprite>& sprites,
                                        const std::shared_ptr<prismatek::TEntity>& parent) {
    for (const auto& buffer : buffers) {
        if (!buffer) continue;
        // Each buffer converts to a ScaledPicture of raw size 0 x 0, so its sprite takes the
        // buffer's aspect. A buffer that fails is logged by SpriteFromPixmap and left out; how
        // many were added is not reported.
        if (PictureSprite made = SpriteFromPixmap(show, buffer, parent)) sprites.AddLast(std::move(made.sprite));
    }
    return 0;
}

}  // namespace korvelle
