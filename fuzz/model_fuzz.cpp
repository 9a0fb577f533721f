// Loads arbitrary bytes as a model file and then uses what loaded as a show would: poses
// and skins it and a copy of it over a few frames and renders the world (no display is
// open, so the draw runs without GL). A bad file may
// end the load with the engine's fatal error; it must never crash, hang, leak, read out of
// bounds, or cost memory or time beyond what the loader's fixed budget for key tracks
// allows (see prismatek/animation/model_working_state.h).

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/fatal.h"
#include "platform/stream.h"
#include "prismatek/animation/model_loader.h"
#include "prismatek/core/camera.h"
#include "prismatek/core/global.h"
#include "prismatek/meshes/mesh.h"
#include "prismatek/prismatek.h"

namespace {

using prismatek::TCamera;
using prismatek::TGlobal;
using prismatek::TMesh;

// Texture names in the input are looked up from an empty folder of our own, so a run
// never depends on, or reads, the files around it.
char empty_folder[] = "/tmp/model-fuzz-XXXXXX";

bool EnterEmptyFolder() {
    if (!mkdtemp(empty_folder) || chdir(empty_folder) != 0) return false;
    std::atexit([] { rmdir(empty_folder); });
    prismatek::StartEngine();
    return true;
}

// A few frames of the show: the model and its copy animate (posing the bones and skinning
// the animation surfaces) and the world is drawn through a camera looking at them.
void PlayFrames(const std::shared_ptr<TMesh>& model) {
    auto copy = std::dynamic_pointer_cast<TMesh>(model->CopyEntity(nullptr));
    model->ExtractAnimSeq(0, 2, 0);
    model->SetAnimTime(1.5f, 0);
    model->Animate(1, 0.75f, model->no_seqs, 2);
    if (copy) copy->Animate(2, 1.25f, 0, 0);
    auto camera = TCamera::CreateCamera(nullptr);
    camera->CameraViewport(0, 0, 64, 64);
    camera->PositionEntity(0, 0, -10, 0);
    for (int frame = 0; frame < 4; ++frame) {
        TGlobal::UpdateWorld(1);
        TGlobal::RenderWorld();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = EnterEmptyFolder();
    if (!ready) std::abort();
    platform::TStream stream(std::vector<std::uint8_t>(data, data + size));
    try {
        if (const auto model = prismatek::TModel::LoadAnimB3D(stream, nullptr)) PlayFrames(model);
    } catch (const platform::FatalError&) {
        // The engine's answer to a broken file.
    }
    prismatek::ResetEngine();
    return 0;
}
