// Opening the display, the engine's settings and the clearing of the world. What the
// graphics set-up does on the open display is in global_gl.cpp.

#include "prismatek/core/global.h"

#include <vector>

#include "platform/display.h"
#include "prismatek/surfaces/texture.h"

namespace prismatek {

int TGlobal::width = 0;
int TGlobal::height = 0;
int TGlobal::mode = 0;
int TGlobal::depth = 0;
int TGlobal::rate = 0;
float TGlobal::ambient_red = 0.5f;
float TGlobal::ambient_green = 0.5f;
float TGlobal::ambient_blue = 0.5f;
int TGlobal::vbo_enabled = 0;
int TGlobal::aa = 0;
int TGlobal::ACSIZE = 0;
int TGlobal::jitter = 0;
bool TGlobal::accumulating = false;
std::array<std::array<float, 2>, TGlobal::kMaxJitter> TGlobal::j{};
TWorldHooks TGlobal::hooks;

int TGlobal::DisplayDepth(int requested, int display_mode) {
    if (display_mode == 0 || display_mode == 1) return requested == 0 ? 16 : requested;
    return 0;
}

int TGlobal::Graphics3D(int new_width, int new_height, int new_depth, int new_mode, int new_rate) {
    width = new_width;
    height = new_height;
    depth = DisplayDepth(new_depth, new_mode);
    mode = new_mode;
    rate = new_rate;
    platform::DisplayRequest request;
    request.width = width;
    request.height = height;
    request.depth = depth;
    request.rate = rate;
    request.accumulation = true;
    platform::OpenDisplay(request);
    GraphicsInit();
    return 0;
}

int TGlobal::AmbientLight(float red, float green, float blue) {
    ambient_red = red / 255.0f;
    ambient_green = green / 255.0f;
    ambient_blue = blue / 255.0f;
    return 0;
}

int TGlobal::ClearWorld(int entities, int /*brushes: they go with their last user*/, int textures) {
    if (entities != 0) {
        // Freeing an entity takes its descendants out of the list too, wherever they stand;
        // an entity of the snapshot that is no longer listed has been freed already.
        const std::vector<std::shared_ptr<TEntity>> all(TEntity::entity_list.begin(), TEntity::entity_list.end());
        for (const auto& entity : all)
            if (entity->link) entity->FreeEntity();
        if (hooks.clear_picks) hooks.clear_picks();
    }
    if (textures != 0) {
        const std::vector<std::shared_ptr<TTexture>> all(TTexture::tex_list.begin(), TTexture::tex_list.end());
        for (const auto& texture : all) texture->FreeTexture();
    }
    return 0;
}

}  // namespace prismatek
