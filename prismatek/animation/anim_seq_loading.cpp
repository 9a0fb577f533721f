// Loading a further animation sequence from another model file: its bones' key frames
// are appended to the tracks of this mesh's bones of the same name, as a new sequence
// after the frames the mesh has.

#include <cstdint>
#include <memory>

#include "platform/files.h"
#include "prismatek/animation/anim_sequences.h"
#include "prismatek/animation/animation_keys.h"
#include "prismatek/meshes/bone.h"
#include "prismatek/meshes/mesh.h"

namespace prismatek {
namespace {

// Gives `bone` the frames 0..at-1 of its own track followed by the whole track of its
// namesake, ending at frame `last`. A bone without a namesake keeps its keys and gains
// frames without keys up to `last`, so every track covers every sequence of the mesh and
// it holds its last key through the new sequence.
void AppendTrack(TBone& bone, const TBone* namesake, int at, int last) {
    if (!bone.keys) bone.keys = platform::New<TAnimationKeys>();
    if (namesake && namesake->keys) bone.keys->ReplaceFrom(at, *namesake->keys);
    bone.keys->SetFrames(last);
}

}  // namespace

int TEntity::LoadAnimSeq(const std::string& file) {
    if (platform::FileType(file) == platform::FileKind::None) return 0;
    const TMesh::Ptr model = TMesh::load_anim_b3d ? TMesh::load_anim_b3d(file, nullptr) : nullptr;
    auto* mesh = dynamic_cast<TMesh*>(this);
    if (!model || !mesh || anim == 0 || model->anim == 0) {
        if (model) model->FreeEntity();
        return 0;
    }

    const int own_last = anim_seqs_last.empty() ? 0 : anim_seqs_last[0];
    const int model_last = model->anim_seqs_last.empty() ? 0 : model->anim_seqs_last[0];
    const int last = ClampFrame(static_cast<std::int64_t>(own_last) + model_last);
    const int sequence = AddSequence(*this, own_last, last);
    anim_seqs_last[0] = last;

    for (const auto& bone : mesh->bones) {
        if (!bone) continue;
        // Only the first entity of the name counts, even when it is not a bone.
        const auto namesake = std::dynamic_pointer_cast<TBone>(model->FindChild(bone->name));
        AppendTrack(*bone, namesake.get(), own_last, last);
    }
    model->FreeEntity();
    return sequence;
}

}  // namespace prismatek
