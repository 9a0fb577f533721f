#include "prismatek/meshes/texture_units.h"

#include <algorithm>


namespace prismatek {
namespace {

// One brush frame serves all eight slots, and painting keeps the target's frame, so the
// frame may lie outside the texture it is drawn with: it is held to the frames there are.
std::uint32_t FrameName(const TTexture& texture, int frame) {
    const int frames = std::min(texture.no_frames, static_cast<int>(texture.gltex.size()));
    if (frames <= 0) return 0;
    return texture.FrameName(std::clamp(frame, 0, frames - 1));  // 0 for names of a closed display
}

TTextureEnv Environment(int blend) {
    switch (blend) {
        case 0:
        case 1:
            return TTextureEnv::kReplace;
        case 3:
            return TTextureEnv::kAdd;
        case 4:
            return TTextureEnv::kDot3;
        case 5:
            return TTextureEnv::kModulateDouble;
        default:  // 2 and anything unknown
            return TTextureEnv::kModulate;
    }
}

const TTexture* SlotTexture(const TBrush* brush, int slot) {
    return brush ? brush->tex[static_cast<std::size_t>(slot)].get() : nullptr;
}

int SlotCount(const TBrush* brush) { return brush ? brush->no_texs : 0; }

}  // namespace

TTextureUnitState TextureUnitState(const TTexture& texture, int frame) {
    TTextureUnitState state;
    state.texture = &texture;
    state.name = FrameName(texture, frame);
    state.masked = (texture.flags & TTexture::kMasked) != 0;
    state.cube = (texture.flags & TTexture::kCubeMap) != 0;
    state.sphere = (texture.flags & TTexture::kSphereMap) != 0;
    state.mipmapped = (texture.flags & TTexture::kMipmapped) != 0;
    state.clamp_u = (texture.flags & TTexture::kClampU) != 0;
    state.clamp_v = (texture.flags & TTexture::kClampV) != 0;
    // An unknown cube mode reflects, as a new texture does, rather than keep whatever
    // generation mode an earlier texture left on the unit.
    state.normal_map = texture.cube_mode == 2;
    state.env = Environment(texture.blend);
    return state;
}

TTextureUnits ChooseTextureUnits(const TBrush* entity, const TBrush* surface, int max_units) {
    TTextureUnits units;
    const int wanted = std::max(SlotCount(entity), SlotCount(surface));
    units.count = std::clamp(std::min(wanted, max_units), 0, TBrush::kSlots);
    for (int i = 0; i < units.count; ++i) {
        const TBrush* from = SlotTexture(entity, i) ? entity : surface;
        const TTexture* texture = SlotTexture(from, i);
        if (!texture) continue;
        units.unit[static_cast<std::size_t>(i)] = TextureUnitState(*texture, from->tex_frame);
        units.alpha_test = units.unit[static_cast<std::size_t>(i)].masked;
    }
    return units;
}

}  // namespace prismatek
