// Loading a further animation sequence from another model file: its bones' key frames
// are appended to the tracks of this mesh's bones of the same name, as a new sequence
// after the frames the mesh has.

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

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

// Everything a load put into the world, found by what the world held before it: the root
// answered is not all of it, for a file may hold a bone before its first mesh or several
// top-level nodes.
class MadeByLoad {
public:
    MadeByLoad() {
        for (const auto& entity : TEntity::entity_list) before_.insert(entity.get());
    }
    void FreeAll() const {
        std::vector<std::shared_ptr<TEntity>> made;
        for (const auto& entity : TEntity::entity_list)
            if (!before_.contains(entity.get())) made.push_back(entity);
        // Freeing a parent frees its subtree first; freeing those again is harmless.
        for (const auto& entity : made) entity->FreeEntity();
    }

private:
    std::unordered_set<const TEntity*> before_;
};

}  // namespace

int TEntity::LoadAnimSeq(const std::string& file) {
    if (platform::FileType(file) == platform::FileKind::None) return 0;
    const MadeByLoad load;
    const TMesh::Ptr model = TMesh::load_anim_b3d ? TMesh::load_anim_b3d(file, nullptr) : nullptr;
    auto* mesh = dynamic_cast<TMesh*>(this);
    if (!model || !mesh || anim == 0 || model->anim == 0) {
        load.FreeAll();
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
    load.FreeAll();
    return sequence;
}

}  // namespace prismatek
