/*
 * Fills the collision library's records for one target entity: a transform record made once and
 * reloaded from the entity's matrix, the sphere radius and an ordered box, and the mesh's
 * collision tree. The tree and the surface lookup both go through a cast to TMesh, so any other
 * entity gives no tree and no surface.
 */
#include "prismatek/collision/target.h"

#include "prismatek/collision/boxes.h"
#include "prismatek/meshes/mesh.h"

namespace prismatek {

TTFormHandle NewTargetTransform() {
    TVecHandle zero(C_CreateVecObject(0, 0, 0));
    // All three axes start as zero vectors, a singular matrix that means nothing until
    // LoadTargetTransform overwrites the record.
    TMatrixHandle axes(C_CreateMatrixObject(zero.get(), zero.get(), zero.get()));
    return TTFormHandle(C_CreateTFormObject(axes.get(), zero.get()));
}

void LoadTargetTransform(collision::Transform* tform, const TEntity& target) {
    C_UpdateTFormFromGrid(tform, target.mat.Data());
}

void LoadTargetShape(collision::CollisionInfo* info, const TEntity& target) {
    // EntityBox keeps its extents as given; a negative one runs from the corner the other
    // way, so each axis's ends are put in order here.
    float min_x, min_y, min_z, max_x, max_y, max_z;
    // For example, box_x −1 with box_w −2 gives the ends −1 and −3, which become min −3 and max
    // −1.
    BoxFromPoints(target.box_x, target.box_y, target.box_z, target.box_x + target.box_w,
                  target.box_y + target.box_h, target.box_z + target.box_d, min_x, min_y, min_z, max_x, max_y,
                  max_z);
    C_UpdateCollisionInfoObject(info, target.radius_x, min_x, min_y, min_z, max_x, max_y, max_z);
}

const collision::MeshCollider* TargetTree(const TEntity& target) {
    const auto* mesh = dynamic_cast<const TMesh*>(&target);
    if (!mesh || !mesh->col_tree) return nullptr;
    // TreeCheck runs before c_col_tree is read, so the pointer returned is the one left after the
    // check.
    mesh->col_tree->TreeCheck(*mesh);
    return mesh->col_tree->c_col_tree;
}

std::shared_ptr<TSurface> TargetSurface(const TEntity& target, int number) {
    const auto* mesh = dynamic_cast<const TMesh*>(&target);
    return mesh ? mesh->GetSurface(number) : nullptr;
}

}  // namespace prismatek
