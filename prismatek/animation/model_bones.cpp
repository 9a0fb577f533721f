// Animation, bone and key chunks: the animated mesh and its sequence 0, the bones of its
// skeleton with their rest pose and vertex weights, and the key frames of each bone.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "prismatek/animation/model_chunks.h"
#include "prismatek/animation/model_loader.h"
#include "prismatek/core/quaternion.h"
#include "prismatek/surfaces/debuglog.h"

namespace prismatek {
namespace {

constexpr std::int32_t kLastFrameCap = LoaderWorkingState::kLastFrameCap;
constexpr std::int64_t kTrackFrameBytes = LoaderWorkingState::kTrackFrameBytes;

constexpr int kPositionKeys = 1;
constexpr int kScaleKeys = 2;
constexpr int kRotationKeys = 4;

// Puts (bone, weight) among the four pairs of vertex `at` of an animation surface, which
// stay in descending order of weight; the pair pushed past the fourth is lost. Weights of
// 0 or below, or not a number, never enter.
void InsertWeight(TSurface& copy, std::int64_t at, std::int32_t bone, float weight) {
    const std::array<TSurface::IntArray*, 4> bones = {copy.vert_bone1_no.get(), copy.vert_bone2_no.get(),
                                                      copy.vert_bone3_no.get(), copy.vert_bone4_no.get()};
    const std::array<TSurface::FloatArray*, 4> weights = {copy.vert_weight1.get(), copy.vert_weight2.get(),
                                                          copy.vert_weight3.get(), copy.vert_weight4.get()};
    for (std::size_t slot = 0; slot < 4; ++slot)
        if (!bones[slot] || !weights[slot] || at < 0 || at >= copy.no_verts ||
            static_cast<std::size_t>(at) >= std::min(bones[slot]->size(), weights[slot]->size()))
            return;  // a vertex the surface does not hold
    const auto i = static_cast<std::size_t>(at);
    for (std::size_t slot = 0; slot < 4; ++slot) {
        if (!(weight > (*weights[slot])[i])) continue;
        for (std::size_t k = 3; k > slot; --k) {
            (*bones[k])[i] = (*bones[k - 1])[i];
            (*weights[k])[i] = (*weights[k - 1])[i];
        }
        (*bones[slot])[i] = bone;
        (*weights[slot])[i] = weight;
        return;
    }
}

void ReadWeights(LoaderWorkingState& state) {
    platform::TStream& stream = state.model_stream;
    ReadRecordRun(state, [&] {
        const std::int32_t vertex = stream.ReadInt();
        const float weight = stream.ReadFloat();
        // A bone read before any mesh keeps no weights.
        if (!state.current_mesh) return;
        for (const auto& copy : *state.current_mesh->anim_surf_list)
            if (vertex >= copy->vmin && vertex <= copy->vmax)
                InsertWeight(*copy, static_cast<std::int64_t>(vertex) - copy->vmin, state.bone_count, weight);
    });
}

// The node's transform, once as the bone's pose and once as its rest pose.
void GiveNodePose(const LoaderWorkingState& state, TBone& bone) {
    bone.class_name = "Bone";
    GiveNodeTransform(state, bone);
    using Field = float TEntity::*;
    using RestField = float TBone::*;
    static constexpr std::array<std::pair<Field, RestField>, 13> kRestPose = {{
        {&TEntity::px, &TBone::n_px}, {&TEntity::py, &TBone::n_py}, {&TEntity::pz, &TBone::n_pz},
        {&TEntity::sx, &TBone::n_sx}, {&TEntity::sy, &TBone::n_sy}, {&TEntity::sz, &TBone::n_sz},
        {&TEntity::rx, &TBone::n_rx}, {&TEntity::ry, &TBone::n_ry}, {&TEntity::rz, &TBone::n_rz},
        {&TEntity::qw, &TBone::n_qw}, {&TEntity::qx, &TBone::n_qx}, {&TEntity::qy, &TBone::n_qy},
        {&TEntity::qz, &TBone::n_qz},
    }};
    for (const auto& [pose, rest] : kRestPose) bone.*rest = bone.*pose;
}

// The rest pose relative to the nearest ancestor that is not a bone: rotation and
// translation only, no scale.
void BuildBindMatrix(const LoaderWorkingState& state, TBone& bone) {
    TQuaternion::QuatToMat(-state.node_qw, state.node_qx, state.node_qy, -state.node_qz, bone.mat);
    bone.mat.grid[3][0] = state.node_px;
    bone.mat.grid[3][1] = state.node_py;
    bone.mat.grid[3][2] = state.node_pz;
    if (const auto* parent = dynamic_cast<const TBone*>(bone.parent)) {
        TMatrix chained = parent->mat.Copy();
        chained.Multiply(bone.mat);
        bone.mat.Overwrite(chained);
    }
    bone.inv_mat = bone.mat.Inverse();
}

// Enters the bone into the world and, when there is a mesh, into the mesh's bones at its
// number; from now on nodes nested in its node hang from it.
void RegisterBone(LoaderWorkingState& state) {
    const TBone::Ptr& bone = state.current_bone;
    bone->EntityListAdd(TEntity::entity_list);
    if (state.current_mesh) {
        auto& bones = state.current_mesh->bones;
        const auto number = static_cast<std::size_t>(state.bone_count);
        if (bones.size() < number) bones.resize(number);
        bones[number - 1] = bone;
    }
    state.last_entity = bone;
}

// The bone's key chunks have ended: its tracks give back the room their growth left in
// them, so only the bone being keyed ever holds more than its frames need, and it enters
// the world.
void CloseBone(LoaderWorkingState& state) {
    state.current_bone->keys->ShrinkToFrames();
    RegisterBone(state);
}

// A bone waits for its key chunks until it is registered; keys that come later belong to
// a node without a bone of its own.
bool AwaitsKeys(const LoaderWorkingState& state) { return state.current_bone && !state.current_bone->link; }

struct Key {
    std::int32_t frame = 0;
    std::array<float, 3> position{}, scale{};
    std::array<float, 4> rotation{};
};

Key ReadKey(platform::TStream& stream, std::int32_t flags) {
    Key key;
    key.frame = stream.ReadInt();
    if (flags & kPositionKeys)
        for (float& v : key.position) v = stream.ReadFloat();
    if (flags & kScaleKeys)
        for (float& v : key.scale) v = stream.ReadFloat();
    if (flags & kRotationKeys)
        for (float& v : key.rotation) v = stream.ReadFloat();
    return key;
}

// The entries to make room for in tracks that hold room for `held` and must reach `wanted`:
// twice what they hold, so a track keyed a frame at a time moves only a few times, but no
// more than they could ever reach, at the frame cap or at the frames the budget still pays
// for. That limit stays put while the tracks grow (each frame they add is taken from the
// budget), so once growth meets it the tracks move no more.
std::int64_t GrownRoom(const LoaderWorkingState& state, const TAnimationKeys& keys, std::int64_t held,
                       std::int64_t wanted) {
    const std::int64_t reachable =
        std::min<std::int64_t>(kLastFrameCap, keys.frames + state.key_track_bytes_left / kTrackFrameBytes) + 1;
    return std::max(wanted, std::min(2 * held, reachable));
}

// Makes the tracks reach `last_frame` when what is left of the load's budget pays for the
// frames that adds; otherwise they stay as they are and the answer is false. The budget
// counts the frames the tracks need, not the room their growth holds: that room never
// passes what the budget could still pay, and a bone gives it back once its keys end.
bool ReachFrame(LoaderWorkingState& state, TAnimationKeys& keys, std::int32_t last_frame) {
    if (last_frame <= keys.frames) return true;
    const std::int64_t added = (std::int64_t{last_frame} - keys.frames) * kTrackFrameBytes;
    if (added > state.key_track_bytes_left) return false;
    const auto held = static_cast<std::int64_t>(keys.flags.capacity());
    const std::int64_t wanted = std::int64_t{last_frame} + 1;
    if (wanted > held) keys.ReserveFrames(static_cast<int>(GrownRoom(state, keys, held, wanted) - 1));
    keys.SetFrames(last_frame);
    state.key_track_bytes_left -= added;
    return true;
}

// Counts the current bone among those that lost keys, once however many it loses.
void NoteKeyCut(LoaderWorkingState& state) {
    if (state.current_bone_cut) return;
    state.current_bone_cut = true;
    ++state.bones_cut;
}

// Stores a key at its frame. Exporters that number keys from 1 put the last one past the
// animation's frame count, so the tracks grow to hold it; negative frames, frames past the
// cap and frames the load's budget cannot reach have no place and are dropped. The load
// counts the keys past the cap and the bones that lose keys to the budget, to say so.
void StoreKey(LoaderWorkingState& state, TAnimationKeys& keys, std::int32_t flags, const Key& key) {
    if (key.frame > kLastFrameCap) {
        ++state.keys_past_frame_cap;
        return;
    }
    if (key.frame < 0) return;
    if (!ReachFrame(state, keys, key.frame)) {
        NoteKeyCut(state);
        return;
    }
    const auto f = static_cast<std::size_t>(key.frame);
    // Flags add up over the chunks that give the frame (wrapping, as 32-bit sums do).
    keys.flags[f] = static_cast<std::int32_t>(static_cast<std::uint32_t>(keys.flags[f]) + static_cast<std::uint32_t>(flags));
    if (flags & kPositionKeys) {
        keys.px[f] = key.position[0];
        keys.py[f] = key.position[1];
        keys.pz[f] = -key.position[2];
    }
    if (flags & kScaleKeys) {
        keys.sx[f] = key.scale[0];
        keys.sy[f] = key.scale[1];
        keys.sz[f] = key.scale[2];
    }
    if (flags & kRotationKeys) {
        keys.qw[f] = -key.rotation[0];
        keys.qx[f] = key.rotation[1];
        keys.qy[f] = key.rotation[2];
        keys.qz[f] = -key.rotation[3];
    }
}

}  // namespace

void ReadAnimation(LoaderWorkingState& state) {
    platform::TStream& stream = state.model_stream;
    stream.ReadInt();  // flags, not used
    const std::int32_t frames = stream.ReadInt();
    stream.ReadFloat();  // frames per second, not used
    state.animation_frame_count = std::clamp(frames, 0, kLastFrameCap);
    if (!state.current_mesh) return;
    TMesh& mesh = *state.current_mesh;
    mesh.anim = 1;
    mesh.anim_seqs_first[0] = 0;
    mesh.anim_seqs_last[0] = state.animation_frame_count;
    PairAnimationSurfaces(mesh);
}

void ReadBone(LoaderWorkingState& state) {
    state.current_bone = platform::New<TBone>();
    state.current_bone_cut = false;
    ++state.bone_count;
    ReadWeights(state);

    TBone& bone = *state.current_bone;
    GiveNodePose(state, bone);
    bone.keys = platform::New<TAnimationKeys>();
    // A bone past the load's budget keeps frame 0 alone; its later keys are dropped.
    ReachFrame(state, *bone.keys, state.animation_frame_count);
    if (!state.root_entity) state.root_entity = state.current_bone;
    // A bone at the top gets no parent, not even the caller's.
    if (state.node_level > 0 && state.parent_entity) bone.AddParent(state.parent_entity);
    BuildBindMatrix(state, bone);
    if (TModel::ReadTag(state.model_stream) != "KEYS") CloseBone(state);
}

void ReadKeys(LoaderWorkingState& state) {
    platform::TStream& stream = state.model_stream;
    const std::int32_t flags = stream.ReadInt();
    TAnimationKeys* keys = AwaitsKeys(state) ? state.current_bone->keys.get() : nullptr;
    ReadRecordRun(state, [&] {
        const Key key = ReadKey(stream, flags);
        if (keys) StoreKey(state, *keys, flags, key);
    });
    if (keys && TModel::ReadTag(stream) != "KEYS") CloseBone(state);
}

void ReportLostKeys(const LoaderWorkingState& state) {
    const std::string model = "Model " + state.model_name + ": ";
    if (state.bones_cut > 0)
        DebugLog(model + std::to_string(state.bones_cut) + " bones lose key frames, their key tracks past the " +
                 std::to_string(LoaderWorkingState::kKeyTrackBytesBudget >> 20) + " MiB budget");
    if (state.keys_past_frame_cap > 0)
        DebugLog(model + std::to_string(state.keys_past_frame_cap) + " keys dropped, their frames past " +
                 std::to_string(kLastFrameCap) + ", the last a key track holds");
}

}  // namespace prismatek
