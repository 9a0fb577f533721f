// Posing the bones of a mesh: finding each bone's local position and rotation from its key
// tracks, and building the bone's matrices from them.

#include <algorithm>
#include <cmath>
#include <limits>

#include "prismatek/animation/animation.h"
#include "prismatek/animation/animation_keys.h"
#include "prismatek/core/quaternion.h"
#include "prismatek/meshes/bone.h"
#include "prismatek/meshes/mesh.h"

namespace prismatek {
namespace {

using Keys = TAnimationKeys;

struct Position {
    float x, y, z;
};
struct Rotation {
    float w, x, y, z;
};

// The frames of first..last that a bone's track can hold keys at: a frame outside the
// track holds none, so searching only the overlap never reads past the arrays nor walks
// through frames that cannot answer. Empty (lo > hi) when there is no overlap.
struct FrameSpan {
    int lo, hi;
};

FrameSpan SearchSpan(const Keys& keys, int first, int last) {
    return {std::max(first, 0), std::min(last, static_cast<int>(keys.flags.size()) - 1)};
}

// The searches below walk the flags of a span that SearchSpan keeps inside the track, as
// plain memory: a pose may walk every frame of every track, so each frame costs one test.
int LowestKey(const Keys& keys, int kind, int from, int to) {
    const int* flags = keys.flags.data();
    for (int f = from; f <= to; ++f)
        if (flags[f] & kind) return f;
    return -1;
}

int HighestKey(const Keys& keys, int kind, int from, int to) {
    const int* flags = keys.flags.data();
    for (int f = to; f >= from; --f)
        if (flags[f] & kind) return f;
    return -1;
}

// The two keys of one kind that a time lies between. When the time lies before the
// track's first key or after its last, only one key is found without wrapping round the
// range; the pose then holds that key (`hold`) instead of extrapolating from the wrapped
// pair.
struct KeyPair {
    int previous = -1, next = -1;
    bool hold = false;  // `previous` alone decides
    bool Found() const { return previous >= 0; }
};

KeyPair FindKeys(const Keys& keys, int kind, int frame, int first, int last) {
    KeyPair pair;
    if (first > last) {
        // An inverted range poses at its first frame: its key there, if any.
        if (keys.HasKey(first, kind)) pair.previous = pair.next = first, pair.hold = true;
        return pair;
    }
    const FrameSpan span = SearchSpan(keys, first, last);
    const int below = HighestKey(keys, kind, span.lo, std::min(frame, span.hi));
    const int above = LowestKey(keys, kind, std::max(std::min(frame, span.hi), span.lo - 1) + 1, span.hi);
    if (below >= 0 && above >= 0) {
        pair.previous = below, pair.next = above;
    } else if (below >= 0 || above >= 0) {
        pair.previous = pair.next = below >= 0 ? below : above;
        pair.hold = true;
    }
    return pair;
}

// The truncated frame number of a clamped time, safe for any float.
int FrameOf(float time) {
    const double t = std::trunc(static_cast<double>(time));
    return static_cast<int>(std::clamp(t, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

float ClampTime(float time, int first, int last) {
    if (time > static_cast<float>(last)) time = static_cast<float>(last);
    if (!(time >= static_cast<float>(first))) time = static_cast<float>(first);
    return time;
}

Position RestPosition(const TBone& bone) { return {bone.n_px, bone.n_py, bone.n_pz}; }
// The rest quaternion is stored as the file gives it; the bind pose and the keys use the
// engine's handedness.
Rotation RestRotation(const TBone& bone) { return {-bone.n_qw, bone.n_qx, bone.n_qy, -bone.n_qz}; }

Position PositionKey(const Keys& k, int f) { return {k.px[f], k.py[f], k.pz[f]}; }
Rotation RotationKey(const Keys& k, int f) { return {k.qw[f], k.qx[f], k.qy[f], k.qz[f]}; }

Rotation SlerpRotation(const Rotation& a, const Rotation& b, float t) {
    Rotation c{};
    TQuaternion::Slerp(a.x, a.y, a.z, a.w, b.x, b.y, b.z, b.w, c.x, c.y, c.z, c.w, t);
    return c;
}

// The moment a pose is taken at: the clamped time, its frame and the sequence's range.
struct PoseTime {
    float time;
    int frame, first, last;
};

// One track's value at the moment: the rest value when the range holds no key of `kind`,
// the held key outside the keys, else `between`(previous key, next key, back, span), where
// back is the time since the previous key and span the frames between the two keys.
template <typename Value, typename ReadKey, typename Between>
Value KeyedValue(const TBone& bone, int kind, const Value& rest, const PoseTime& at, ReadKey read, Between between) {
    if (!bone.keys) return rest;
    const Keys& keys = *bone.keys;
    const KeyPair pair = FindKeys(keys, kind, at.frame, at.first, at.last);
    if (!pair.Found()) return rest;
    const Value previous = read(keys, pair.previous);
    if (pair.hold) return previous;
    const float back = at.time - static_cast<float>(pair.previous);
    const float span = back + (static_cast<float>(pair.next) - at.time);
    return between(previous, read(keys, pair.next), back, span);
}

Position KeyedPosition(const TBone& bone, const PoseTime& at) {
    return KeyedValue(bone, Keys::kPositionKey, RestPosition(bone), at, PositionKey,
                      [](const Position& p, const Position& n, float back, float span) {
                          return Position{p.x + (n.x - p.x) / span * back, p.y + (n.y - p.y) / span * back,
                                          p.z + (n.z - p.z) / span * back};
                      });
}

Rotation KeyedRotation(const TBone& bone, const PoseTime& at) {
    return KeyedValue(bone, Keys::kRotationKey, RestRotation(bone), at, RotationKey,
                      [](const Rotation& p, const Rotation& n, float back, float span) {
                          return SlerpRotation(p, n, (1.0f / span) * back);
                      });
}

// The first key of a kind within first..last (an inverted range tests its first frame
// only); -1 when there is none.
int FirstKey(const Keys* keys, int kind, int first, int last) {
    if (!keys) return -1;
    if (first > last) return keys->HasKey(first, kind) ? first : -1;
    const FrameSpan span = SearchSpan(*keys, first, last);
    return LowestKey(*keys, kind, span.lo, span.hi);
}

// Entities attached to the bone take its new world matrix. A child bone is posed (with its
// own children following) when the loop over the mesh's bones reaches it, so only what
// hangs below other kinds needs the whole walk; bone chains are followed without
// allocating.
void FollowBone(TBone& bone) {
    for (const auto& child : bone.child_list) {
        child->mat = bone.mat;
        child->UpdateMat(0);
        if (!dynamic_cast<TBone*>(child.get()) && !child->child_list.Empty()) TEntity::UpdateChildren(*child);
    }
}

// The bone's matrices from its local pose. Its parent bone, earlier in the mesh's bone
// list, has been posed already in the same call.
void PoseBone(TBone& bone, const Position& p, const Rotation& q) {
    TQuaternion::QuatToMat(q.w, q.x, q.y, q.z, bone.mat);
    bone.mat.grid[3][0] = p.x, bone.mat.grid[3][1] = p.y, bone.mat.grid[3][2] = p.z;

    float pitch = 0, yaw = 0, roll = 0;
    TQuaternion::QuatToEuler(q.w, q.x, q.y, q.z, pitch, yaw, roll);
    bone.rx = -pitch, bone.ry = yaw, bone.rz = roll;
    bone.px = p.x, bone.py = p.y, bone.pz = p.z;

    bone.mat2 = bone.mat;
    if (TEntity* parent = bone.parent) {
        TMatrix world = parent->mat;
        world.Multiply(bone.mat);
        bone.mat = world;
        if (const auto* parent_bone = dynamic_cast<const TBone*>(parent)) {
            TMatrix pose = parent_bone->mat2;
            pose.Multiply(bone.mat2);
            bone.mat2 = pose;
        }
    }
    bone.tform_mat = bone.mat2;
    // A bone without an inverse bind matrix (made bare) skins as if bound at the origin.
    if (bone.inv_mat) bone.tform_mat.Multiply(*bone.inv_mat);
    FollowBone(bone);
}

// The mesh to pose, or Null when `entity` has nothing to animate.
TMesh* AnimatedMesh(const std::shared_ptr<TEntity>& entity) {
    auto* mesh = dynamic_cast<TMesh*>(entity.get());
    if (!mesh || mesh->anim == 0) return nullptr;
    mesh->anim_render = 1;
    return mesh;
}

}  // namespace

int TAnimation::AnimateMesh(const std::shared_ptr<TEntity>& entity, float time, int first, int last) {
    TMesh* mesh = AnimatedMesh(entity);
    if (!mesh) return 0;
    time = ClampTime(time, first, last);
    const PoseTime at{time, FrameOf(time), first, last};
    for (const auto& bone : mesh->bones) {
        if (!bone) continue;
        const Position p = KeyedPosition(*bone, at);
        const Rotation q = KeyedRotation(*bone, at);
        bone->kx = p.x, bone->ky = p.y, bone->kz = p.z;
        bone->kqw = q.w, bone->kqx = q.x, bone->kqy = q.y, bone->kqz = q.z;
        PoseBone(*bone, p, q);
    }
    VertexDeform(*mesh);
    return 0;
}

int TAnimation::AnimateMesh2(const std::shared_ptr<TEntity>& entity, float weight, int first, int last) {
    TMesh* mesh = AnimatedMesh(entity);
    if (!mesh) return 0;
    const float whole = weight + (1.0f - weight);
    for (const auto& bone : mesh->bones) {
        if (!bone) continue;
        const Keys* keys = bone->keys.get();
        const Position saved_p{bone->kx, bone->ky, bone->kz};
        const Rotation saved_q{bone->kqw, bone->kqx, bone->kqy, bone->kqz};

        Position p = RestPosition(*bone);
        if (const int f = FirstKey(keys, Keys::kPositionKey, first, last); f >= 0) {
            const Position n = PositionKey(*keys, f);
            p = saved_p;
            if (whole != 0.0f) {
                p = {saved_p.x + (n.x - saved_p.x) / whole * weight, saved_p.y + (n.y - saved_p.y) / whole * weight,
                     saved_p.z + (n.z - saved_p.z) / whole * weight};
            }
        }
        Rotation q = RestRotation(*bone);
        if (const int f = FirstKey(keys, Keys::kRotationKey, first, last); f >= 0)
            q = whole != 0.0f ? SlerpRotation(saved_q, RotationKey(*keys, f), weight * (1.0f / whole)) : saved_q;
        PoseBone(*bone, p, q);
    }
    VertexDeform(*mesh);
    return 0;
}

}  // namespace prismatek
