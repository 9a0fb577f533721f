// Loads arbitrary bytes as a model file. A bad file may end the load with the engine's
// fatal error; it must never crash, hang, leak or read out of bounds.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/fatal.h"
#include "platform/stream.h"
#include "prismatek/animation/model_loader.h"
#include "prismatek/core/entity.h"
#include "prismatek/surfaces/texture.h"

namespace {

// Texture names in the input are looked up from an empty folder of our own, so a run
// never depends on, or reads, the files around it.
char empty_folder[] = "/tmp/model-fuzz-XXXXXX";

bool EnterEmptyFolder() {
    if (!mkdtemp(empty_folder) || chdir(empty_folder) != 0) return false;
    std::atexit([] { rmdir(empty_folder); });
    return true;
}

void ClearWorld() {
    using namespace prismatek;
    const std::vector<std::shared_ptr<TEntity>> entities(TEntity::entity_list.begin(), TEntity::entity_list.end());
    for (const auto& entity : entities) entity->FreeEntity();
    const std::vector<TTexture::Ptr> textures(TTexture::tex_list.begin(), TTexture::tex_list.end());
    for (const auto& texture : textures) texture->FreeTexture();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = EnterEmptyFolder();
    if (!ready) std::abort();
    platform::TStream stream(std::vector<std::uint8_t>(data, data + size));
    try {
        prismatek::TModel::LoadAnimB3D(stream, nullptr);
    } catch (const platform::FatalError&) {
        // The engine's answer to a broken file.
    }
    ClearWorld();
    return 0;
}
