// Node chunks: how they nest, which entity each new node hangs from, the node header and
// the steps that put a node's mesh into the world.

#include "prismatek/animation/model_chunks.h"
#include "prismatek/animation/model_loader.h"
#include "prismatek/core/quaternion.h"

namespace prismatek {
namespace {

// The entity of the node enclosing a node at `level`, for a node shallower than the one
// before it. Every node on the way made one entity, attached as its parent's last child,
// so the enclosing node's entity is found by stepping from the root to last children. A
// step that finds no entity (a node above made none) ends the walk with none.
std::shared_ptr<TEntity> EnclosingEntity(const LoaderWorkingState& state, int level) {
    if (level <= 0) return nullptr;
    std::shared_ptr<TEntity> entity = state.root_entity;
    for (int step = 1; step < level && entity; ++step) entity = entity->child_list.Last();
    return entity;
}

void ChooseParentEntity(LoaderWorkingState& state) {
    if (state.node_level > state.node_level_before)
        state.parent_entity = state.node_level > 0 ? state.last_entity : nullptr;
    else if (state.node_level < state.node_level_before)
        state.parent_entity = EnclosingEntity(state, state.node_level);
}

}  // namespace

void NestNode(LoaderWorkingState& state, std::int64_t body_start, std::int32_t length) {
    state.node_level_before = state.node_level;
    if (state.current_tag != "NODE") return;
    auto& ends = state.node_end_table;
    ++state.node_level;
    // A node whose header begins at or after the end of the node one level up is not
    // inside it (8 bytes: the tag and the length just read).
    while (state.node_level > 0 && body_start - ends[static_cast<std::size_t>(state.node_level - 1)] >= 8)
        --state.node_level;
    const auto level = static_cast<std::size_t>(state.node_level);
    if (ends.size() <= level) ends.resize(level + 1);  // nesting deeper than before
    ends[level] = body_start + length;
    ChooseParentEntity(state);
}

void ReadNode(LoaderWorkingState& state) {
    platform::TStream& stream = state.model_stream;
    state.node_name = TModel::b3dReadString(stream);
    state.node_px = stream.ReadFloat();
    state.node_py = stream.ReadFloat();
    state.node_pz = -stream.ReadFloat();
    state.node_sx = stream.ReadFloat();
    state.node_sy = stream.ReadFloat();
    state.node_sz = stream.ReadFloat();
    state.node_qw = stream.ReadFloat();
    state.node_qx = stream.ReadFloat();
    state.node_qy = stream.ReadFloat();
    state.node_qz = stream.ReadFloat();
    // The angles come from the same quaternion the node's matrix is built from, so that
    // rebuilding the matrix from the angles (as every transform setter does) keeps it.
    float pitch = 0, yaw = 0, roll = 0;
    TQuaternion::QuatToEuler(-state.node_qw, state.node_qx, state.node_qy, -state.node_qz, pitch, yaw, roll);
    state.node_rx = -pitch;
    state.node_ry = yaw;
    state.node_rz = roll;

    // A node that holds only further nodes or an animation gets an empty mesh now; a mesh
    // or bone chunk that follows makes the node's entity itself.
    const std::string next = TModel::ReadTag(stream);
    if (next == "NODE" || next == "ANIM") JoinNodeMesh(state, platform::New<TMesh>());
}

void GiveNodeTransform(const LoaderWorkingState& state, TEntity& entity) {
    entity.name = state.node_name;
    entity.px = state.node_px, entity.py = state.node_py, entity.pz = state.node_pz;
    entity.sx = state.node_sx, entity.sy = state.node_sy, entity.sz = state.node_sz;
    entity.rx = state.node_rx, entity.ry = state.node_ry, entity.rz = state.node_rz;
    entity.qw = state.node_qw, entity.qx = state.node_qx, entity.qy = state.node_qy, entity.qz = state.node_qz;
}

void JoinNodeMesh(LoaderWorkingState& state, const TMesh::Ptr& mesh) {
    mesh->class_name = "Mesh";
    GiveNodeTransform(state, *mesh);
    mesh->EntityListAdd(TEntity::entity_list);
    state.last_entity = mesh;
    if (!state.root_entity) {
        state.root_entity = mesh;
        mesh->AddParent(state.attach_parent);
    }
    // A first entity made inside nodes that made none keeps the caller's parent.
    if (state.node_level > 0 && state.parent_entity) mesh->AddParent(state.parent_entity);

    TMatrix& mat = mesh->mat;
    TQuaternion::QuatToMat(-state.node_qw, state.node_qx, state.node_qy, -state.node_qz, mat);
    mat.grid[3][0] = state.node_px;
    mat.grid[3][1] = state.node_py;
    mat.grid[3][2] = state.node_pz;
    mat.Scale(state.node_sx, state.node_sy, state.node_sz);
    if (mesh->parent) {
        TMatrix world = mesh->parent->mat.Copy();
        world.Multiply(mat);
        mat.Overwrite(world);
    }
}

}  // namespace prismatek
