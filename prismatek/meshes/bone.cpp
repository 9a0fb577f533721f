/*
 * Copies and frees skeleton bones: CopyEntity makes a new bone under `parent`, lets CopyBase copy
 * the entity part without joining any list, then carries over the rest pose, the last key pose and
 * all three matrices. FreeEntity frees the entity part and drops the key frames.
 */
#include "prismatek/meshes/bone.h"

namespace prismatek {

std::shared_ptr<TEntity> TBone::CopyEntity(const std::shared_ptr<TEntity>& parent) {
    // The key frames are not copied, so the copy starts with none.
    auto copy = platform::New<TBone>();
    CopyBase(copy, parent, CopyLists::Skip);
    copy->n_px = n_px, copy->n_py = n_py, copy->n_pz = n_pz;
    copy->n_sx = n_sx, copy->n_sy = n_sy, copy->n_sz = n_sz;
    copy->n_rx = n_rx, copy->n_ry = n_ry, copy->n_rz = n_rz;
    copy->n_qw = n_qw, copy->n_qx = n_qx, copy->n_qy = n_qy, copy->n_qz = n_qz;
    copy->kx = kx, copy->ky = ky, copy->kz = kz;
    copy->kqw = kqw, copy->kqx = kqx, copy->kqy = kqy, copy->kqz = kqz;
    copy->mat2 = mat2;
    copy->inv_mat = inv_mat;
    copy->tform_mat = tform_mat;
    return copy;
}

int TBone::FreeEntity() {
    TEntity::FreeEntity();
    keys = nullptr;
    return 0;
}

}  // namespace prismatek
