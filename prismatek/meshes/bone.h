#pragma once
// TBone: one node of a mesh's skeleton. It holds the rest pose the model file gives, its
// key frames, the pose the last animation step gave it and the matrices skinning is
// computed from. Bones are never drawn; the animation poses them through their mesh's
// `bones` array.

#include <memory>
#include <optional>

#include "prismatek/core/entity.h"
#include "prismatek/core/matrix.h"

namespace prismatek {

class TAnimationKeys;

class TBone : public TEntity {
public:
    using Ptr = std::shared_ptr<TBone>;

    // Rest pose as the model file gives it (z negated into the engine's form); the rest
    // scale and quaternion start at zero, not at one.
    float n_px = 0, n_py = 0, n_pz = 0;
    float n_sx = 0, n_sy = 0, n_sz = 0;
    float n_rx = 0, n_ry = 0, n_rz = 0;
    float n_qw = 0, n_qx = 0, n_qy = 0, n_qz = 0;
    std::shared_ptr<TAnimationKeys> keys;  // made by the model loader; Null once freed
    TMatrix mat2;                          // current pose in the skeleton's root space
    std::optional<TMatrix> inv_mat;        // inverse bind matrix; set once by the loader
    TMatrix tform_mat;                     // skinning matrix: mat2 times inv_mat
    // Local pose of the last animation step (engine handedness).
    float kx = 0, ky = 0, kz = 0;
    float kqw = 0, kqx = 0, kqy = 0, kqz = 0;

    // A copy of the bone and its subtree under `parent`. The copy joins no collision or
    // pick list and belongs to a skeleton only when a whole mesh is copied.
    std::shared_ptr<TEntity> CopyEntity(const std::shared_ptr<TEntity>& parent) override;
    int Update() override { return 0; }
    int FreeEntity() override;

    static int UpdateBoneChildren(const std::shared_ptr<TEntity>&) { return 0; }
};

}  // namespace prismatek
