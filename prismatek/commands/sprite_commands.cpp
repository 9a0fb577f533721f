/*
 * Sprite commands: the two creators hand over to TSprite's static creators, and the others pass
 * the sprite and their arguments through Forward to the TSprite member of the same name, returning
 * what Forward gives back.
 */
#include "prismatek/commands/forward.h"
#include "prismatek/commands/prismatek.h"

namespace prismatek {

using commands::Forward;

TSpritePtr CreateSprite(const TEntityPtr& parent) { return TSprite::CreateSprite(parent); }
TSpritePtr LoadSprite(const std::string& file, int texture_flags, const TEntityPtr& parent) {
    return TSprite::LoadSprite(file, texture_flags, parent);
}
int RotateSprite(const TSpritePtr& sprite, float angle) { return Forward(sprite, &TSprite::RotateSprite, angle); }
int ScaleSprite(const TSpritePtr& sprite, float x, float y) { return Forward(sprite, &TSprite::ScaleSprite, x, y); }
int HandleSprite(const TSpritePtr& sprite, float x, float y) {
    return Forward(sprite, &TSprite::HandleSprite, x, y);
}
int SpriteViewMode(const TSpritePtr& sprite, int mode) { return Forward(sprite, &TSprite::SpriteViewMode, mode); }

}  // namespace prismatek
