#include "prismatek/meshes/transparency.h"

#include "prismatek/meshes/mesh.h"
#include "prismatek/surfaces/texture.h"

namespace prismatek {

int BrushAsksForBlending(const TBrush* brush) {
    if (!brush) return 0;
    if (brush->alpha < 1.0f) return 1;
    if (brush->blend == TBrush::kBlendMultiply || brush->blend == TBrush::kBlendAdd) return 1;
    if (brush->fx & TBrush::kFxForceBlend) return 1;
    const TTexture* first = brush->tex[0].get();
    return first && (first->flags & TTexture::kAlpha) ? 1 : 0;
}

int TMesh::Alpha() {
    const bool entity_blends = BrushAsksForBlending(brush.get()) != 0;
    const bool fading = fade_alpha != 0.0f;
    int result = entity_blends ? 1 : 0;

    // The marks are this mesh's own: copies share the surfaces, and each copy must draw
    // with the marks of its own brush and fade, whichever copy was classified last. The
    // surfaces' own mark is still written for code that sorts surfaces by it.
    alpha_marks.resize(surf_list->Count());
    std::size_t position = 0;
    for (const auto& surface : *surf_list) {
        const int mark = entity_blends || fading || BrushAsksForBlending(surface->brush.get()) ? 1 : 0;
        surface->alpha_enable = mark;
        alpha_marks[position++] = static_cast<std::uint8_t>(mark);
        result |= mark;
    }
    return result;
}

}  // namespace prismatek
