/*
 * Free brush and texture commands. Commands that make or fetch an object call the static TBrush or
 * TTexture function directly, while those acting on an existing brush or texture hand it to
 * commands::Forward with the member pointer and the remaining arguments in order. Each command's
 * result is the member's result, except FreeTexture.
 */
#include "prismatek/commands/forward.h"
#include "prismatek/commands/prismatek.h"

namespace prismatek {

using commands::Forward;

// No object exists yet, so these call the static creators directly rather than Forward.
TBrushPtr CreateBrush(float red, float green, float blue) { return TBrush::CreateBrush(red, green, blue); }
TBrushPtr LoadBrush(const std::string& file, int flags, float u_scale, float v_scale) {
    return TBrush::LoadBrush(file, flags, u_scale, v_scale);
}
TBrushPtr GetEntityBrush(const TEntityPtr& entity) { return TBrush::GetEntityBrush(entity); }
TBrushPtr GetSurfaceBrush(const TSurfacePtr& surface) { return TBrush::GetSurfaceBrush(surface); }
// FreeBrush passes on the member's own result, unlike FreeTexture below.
int FreeBrush(const TBrushPtr& brush) { return Forward(brush, &TBrush::FreeBrush); }
int BrushColor(const TBrushPtr& brush, float red, float green, float blue) {
    return Forward(brush, &TBrush::BrushColor, red, green, blue);
}
int BrushAlpha(const TBrushPtr& brush, float alpha) { return Forward(brush, &TBrush::BrushAlpha, alpha); }
int BrushShininess(const TBrushPtr& brush, float shininess) {
    return Forward(brush, &TBrush::BrushShininess, shininess);
}
int BrushBlend(const TBrushPtr& brush, int blend) { return Forward(brush, &TBrush::BrushBlend, blend); }
int BrushFX(const TBrushPtr& brush, int fx) { return Forward(brush, &TBrush::BrushFX, fx); }
// The texture, frame and index go to the member in that order.
int BrushTexture(const TBrushPtr& brush, const TTexturePtr& texture, int frame, int index) {
    return Forward(brush, &TBrush::BrushTexture, texture, frame, index);
}

// The texture functions fill a record the caller passes in; a command always asks for a
// new one.
TTexturePtr CreateTexture(int width, int height, int flags, int frames) {
    return TTexture::CreateTexture(width, height, flags, frames, nullptr);
}
TTexturePtr LoadTexture(const std::string& file, int flags) { return TTexture::LoadTexture(file, flags, nullptr); }
TTexturePtr LoadAnimTexture(const std::string& file, int flags, int frame_width, int frame_height, int first_frame,
                            int frame_count) {
    return TTexture::LoadAnimTexture(file, flags, frame_width, frame_height, first_frame, frame_count, nullptr);
}
TTexturePtr GetBrushTexture(const TBrushPtr& brush, int index) { return TTexture::GetBrushTexture(brush, index); }
// Filters and their clearing belong to the texture class as a whole and are not tied to any one
// texture.
int TextureFilter(const std::string& match_text, int flags) { return TTexture::TextureFilter(match_text, flags); }
int ClearTextureFilters() { return TTexture::ClearTextureFilters(); }

std::nullptr_t FreeTexture(const TTexturePtr& texture) {
    // The member's result is dropped; the command always returns nullptr.
    Forward(texture, &TTexture::FreeTexture);
    return nullptr;
}
int TextureBlend(const TTexturePtr& texture, int blend) { return Forward(texture, &TTexture::TextureBlend, blend); }
int TextureCoords(const TTexturePtr& texture, int coords) {
    return Forward(texture, &TTexture::TextureCoords, coords);
}
int ScaleTexture(const TTexturePtr& texture, float u_scale, float v_scale) {
    return Forward(texture, &TTexture::ScaleTexture, u_scale, v_scale);
}
int PositionTexture(const TTexturePtr& texture, float u, float v) {
    return Forward(texture, &TTexture::PositionTexture, u, v);
}
int RotateTexture(const TTexturePtr& texture, float angle) { return Forward(texture, &TTexture::RotateTexture, angle); }
int TextureWidth(const TTexturePtr& texture) { return Forward(texture, &TTexture::TextureWidth); }
int TextureHeight(const TTexturePtr& texture) { return Forward(texture, &TTexture::TextureHeight); }
// The name comes back as a std::string by value.
std::string TextureName(const TTexturePtr& texture) { return Forward(texture, &TTexture::TextureName); }
int SetCubeFace(const TTexturePtr& texture, int face) { return Forward(texture, &TTexture::SetCubeFace, face); }
int SetCubeMode(const TTexturePtr& texture, int mode) { return Forward(texture, &TTexture::SetCubeMode, mode); }
// The mipmap level comes before the frame, as in the member's own parameter order.
int BackBufferToTex(const TTexturePtr& texture, int mipmap_level, int frame) {
    return Forward(texture, &TTexture::BackBufferToTex, mipmap_level, frame);
}

}  // namespace prismatek
