#include "prismatek/surfaces/brush.h"

#include <algorithm>

#include "platform/memory.h"
#include "prismatek/surfaces/surface.h"
#include "prismatek/surfaces/texture.h"

namespace prismatek {

TBrush::Ptr TBrush::Copy() const { return platform::New<TBrush>(*this); }

int TBrush::FreeBrush() { return 0; }

TBrush::Ptr TBrush::CreateBrush(float red, float green, float blue) {
    auto brush = platform::New<TBrush>();
    brush->BrushColor(red, green, blue);
    return brush;
}

int TBrush::BrushColor(float r, float g, float b) {
    red = r / 255.0f;
    green = g / 255.0f;
    blue = b / 255.0f;
    return 0;
}

int TBrush::BrushAlpha(float a) {
    alpha = a;
    return 0;
}

int TBrush::BrushShininess(float s) {
    shine = s;
    return 0;
}

int TBrush::BrushTexture(const TexturePtr& texture, int frame, int index) {
    // There are eight slots; any other index would write outside them.
    if (index < 0 || index >= kSlots) return 0;
    tex[index] = texture;
    no_texs = std::max(no_texs, index + 1);
    // The frame is clamped to the texture's frames; without a texture there are none to
    // clamp to, so only the bottom applies and the frame waits for a texture that has it.
    // A texture without frames would clamp to -1; the frame is an index into gltex, so it
    // never goes below 0.
    frame = std::max(frame, 0);
    if (texture) frame = std::max(0, std::min(frame, texture->no_frames - 1));
    tex_frame = frame;
    return 0;
}

int TBrush::BrushBlend(int b) {
    blend = b;
    return 0;
}

int TBrush::BrushFX(int f) {
    fx = f;
    return 0;
}

TBrush::Ptr TBrush::GetSurfaceBrush(const std::shared_ptr<TSurface>& surface) {
    if (!surface || !surface->brush) return nullptr;
    return surface->brush->Copy();
}

void TBrush::PaintFrom(const TBrush& from) {
    const int own_frame = tex_frame;
    *this = from;
    tex_frame = own_frame;
}

int TBrush::CompareBrushes(const TBrush* a, const TBrush* b) {
    if (!a || !b) return a == b ? 1 : 0;
    if (a->no_texs != b->no_texs) return 0;
    if (a->red != b->red || a->green != b->green || a->blue != b->blue || a->alpha != b->alpha ||
        a->shine != b->shine)
        return 0;
    if (a->blend != b->blend || a->fx != b->fx) return 0;
    // Each texture owns its gltex array, so two slots share the array exactly when they
    // hold the same texture (and then its blend and coords agree too).
    for (int i = 0; i < kSlots; ++i)
        if (a->tex[i] != b->tex[i]) return 0;
    return 1;
}

}  // namespace prismatek
