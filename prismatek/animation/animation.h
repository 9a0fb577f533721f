#pragma once
// TAnimation: posing a skinned mesh's skeleton from its bones' key frames, and skinning
// its vertices with the pose. Type-level functions only; they keep no state between calls.
//
// A pose is computed in three layers: each bone's local position and rotation from its key
// tracks (interpolated around the time, or blended from the last pose during a transition),
// the bone's matrices from those (world matrix `mat`, skeleton-space pose `mat2`, skinning
// matrix `tform_mat`), and finally the vertices of the mesh's deformed surfaces
// (`anim_surf_list`) from the rest positions of its surfaces and the skinning matrices.
// From the first posing on, the mesh draws with the deformed positions.

#include <memory>

namespace prismatek {

class TEntity;
class TMesh;
class TSurface;

class TAnimation {
public:
    TAnimation() = delete;

    // Poses every bone of `entity` at `time`, clamped into first..last, remembers the pose
    // for a later transition, and deforms the mesh. Does nothing unless `entity` is a mesh
    // whose `anim` is set. Answers 0.
    static int AnimateMesh(const std::shared_ptr<TEntity>& entity, float time, int first, int last);
    // Poses every bone between its remembered pose (weight 0) and its first keys within
    // first..last (weight 1), then deforms the mesh; the remembered pose stays. Answers 0.
    static int AnimateMesh2(const std::shared_ptr<TEntity>& entity, float weight, int first, int last);
    // Moves every vertex of the deformed surfaces to the weighted sum of its bones' skinning
    // matrices applied to its rest position. Vertices without a bone keep their position;
    // a bone number that names no bone adds nothing. Allocates nothing. Answers 0.
    static int VertexDeform(TMesh& mesh);
    // Rescales the four weights of every vertex whose weights do not sum to about 1. The
    // weight arrays are shared with the mesh's copies, so they change too. Answers 0.
    static int NormaliseWeights(TMesh& mesh);
};

// A deformed surface for `surface`, as an animated model gets one per surface: the same
// vertex count and vertex range, a copy of the positions, and four empty (bone, weight)
// slots per vertex. The caller appends it to the mesh's anim_surf_list.
std::shared_ptr<TSurface> NewDeformedSurface(const TSurface& surface);

// Makes the world update pose animated meshes through TAnimation.
void InstallAnimationHooks();

}  // namespace prismatek
