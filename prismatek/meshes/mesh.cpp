#include "prismatek/meshes/mesh.h"

#include <unordered_map>

namespace prismatek {

TMesh::TMesh()
    : surf_list(platform::New<TSurfaceList>()),
      anim_surf_list(platform::New<TSurfaceList>()),
      col_tree(platform::New<TColTree>()) {}

TMesh::~TMesh() = default;

void TMesh::JoinWorldAsMesh(const std::shared_ptr<TEntity>& parent) {
    class_name = "Mesh";
    JoinWorld(parent);
}

TMesh::Ptr TMesh::CreateMesh(const std::shared_ptr<TEntity>& parent) {
    auto mesh = platform::New<TMesh>();
    mesh->JoinWorldAsMesh(parent);
    return mesh;
}

// ---- Copying and freeing ---------------------------------------------------------------------

namespace {

// A deformed surface of the copy: its own positions, the skinning arrays shared with the
// one it comes from, and everything to be uploaded.
TSurface::Ptr CopyDeformedSurface(const TSurface& source) {
    auto copy = platform::New<TSurface>();
    copy->no_verts = source.no_verts;
    copy->vert_coords = source.vert_coords;
    copy->vert_bone1_no = source.vert_bone1_no;
    copy->vert_bone2_no = source.vert_bone2_no;
    copy->vert_bone3_no = source.vert_bone3_no;
    copy->vert_bone4_no = source.vert_bone4_no;
    copy->vert_weight1 = source.vert_weight1;
    copy->vert_weight2 = source.vert_weight2;
    copy->vert_weight3 = source.vert_weight3;
    copy->vert_weight4 = source.vert_weight4;
    copy->vert_array_size = source.vert_array_size;
    copy->tri_array_size = source.tri_array_size;
    copy->vmin = source.vmin;
    copy->vmax = source.vmax;
    copy->reset_vbo = TSurface::kResetAll;
    return copy;
}

// Pairs every entity below `source` with its copy below `copy`. A copy's children are made
// in the order of the source's, so walking both child lists together pairs them.
void PairCopies(const TEntity& source, const TEntity& copy, std::unordered_map<const TEntity*, TEntity*>& pairs) {
    auto copied = copy.child_list.begin();
    for (const auto& child : source.child_list) {
        if (copied == copy.child_list.end()) return;
        pairs[child.get()] = copied->get();
        PairCopies(*child, **copied, pairs);
        ++copied;
    }
}

// The copy's bones at the source's places: the deformed surfaces share the source's bone
// numbers, so bone n must stay entry n - 1. A source bone that is not below the mesh has
// no copy and leaves its entry Null.
TMesh::TBoneArray CopiedBones(const TMesh& source, const TMesh& copy) {
    std::unordered_map<const TEntity*, TEntity*> pairs;
    PairCopies(source, copy, pairs);
    TMesh::TBoneArray bones(source.bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (!source.bones[i]) continue;
        const auto found = pairs.find(source.bones[i].get());
        if (found == pairs.end()) continue;
        if (auto* bone = dynamic_cast<TBone*>(found->second))
            bones[i] = std::static_pointer_cast<TBone>(bone->shared_from_this());
    }
    return bones;
}

}  // namespace

std::shared_ptr<TEntity> TMesh::CopyEntity(const std::shared_ptr<TEntity>& parent) {
    auto copy = platform::New<TMesh>();
    CopyBase(copy, parent);

    copy->auto_fade = auto_fade;
    copy->fade_near = fade_near, copy->fade_far = fade_far;
    copy->anim = anim, copy->anim_render = anim_render, copy->anim_mode = anim_mode;
    copy->anim_time = anim_time, copy->anim_speed = anim_speed;
    copy->anim_seq = anim_seq, copy->anim_trans = anim_trans, copy->anim_dir = anim_dir;
    copy->anim_seqs_first = anim_seqs_first;
    copy->anim_seqs_last = anim_seqs_last;
    copy->no_seqs = no_seqs, copy->anim_update = anim_update;
    if (brush) copy->brush = brush->Copy();

    copy->min_x = min_x, copy->min_y = min_y, copy->min_z = min_z;
    copy->max_x = max_x, copy->max_y = max_y, copy->max_z = max_z;
    copy->no_surfs = no_surfs;
    copy->surf_list = surf_list;
    for (const auto& deformed : *anim_surf_list) copy->anim_surf_list->AddLast(CopyDeformedSurface(*deformed));
    copy->col_tree = col_tree;
    copy->reset_bounds = reset_bounds;

    copy->bones = CopiedBones(*this, *copy);
    return copy;
}

int TMesh::FreeEntity() {
    TEntity::FreeEntity();
    // The surfaces, their count, the bounds and the collision tree stay: copies share them.
    anim_surf_list->Clear();
    bones.clear();
    return 0;
}

void TMesh::CopyBonesList(const TEntity& entity, TBoneArray& list, int& count) {
    for (const auto& child : entity.child_list) {
        if (auto bone = std::dynamic_pointer_cast<TBone>(child)) {
            ++count;
            list.resize(static_cast<std::size_t>(count - 1));
            list.push_back(bone);
        }
        CopyBonesList(*child, list, count);
    }
}

// ---- Surfaces --------------------------------------------------------------------------------

void TMesh::MarkGeometryChanged() {
    reset_bounds = 1;
    col_tree->reset_col_tree = 1;
}

std::shared_ptr<TSurface> TMesh::CreateSurface(const TBrush::Ptr& surface_brush) {
    auto surface = platform::New<TSurface>();
    surf_list->AddLast(surface);
    ++no_surfs;
    if (surface_brush) surface->brush = surface_brush->Copy();
    MarkGeometryChanged();
    return surface;
}

std::shared_ptr<TSurface> TMesh::GetSurface(int index) const {
    int position = 0;
    for (const auto& surface : *surf_list)
        if (++position == index) return surface;
    return nullptr;
}

std::shared_ptr<TSurface> TMesh::FindSurface(const TBrush::Ptr& wanted) const {
    // Every surface has a brush, so a Null brush finds nothing.
    if (!wanted) return nullptr;
    for (const auto& surface : *surf_list)
        if (TBrush::CompareBrushes(wanted, surface->brush) == 1) return surface;
    return nullptr;
}

std::vector<std::shared_ptr<TSurface>> TMesh::CountedSurfaces() const {
    std::vector<std::shared_ptr<TSurface>> counted;
    for (const auto& surface : *surf_list) {
        if (static_cast<int>(counted.size()) >= no_surfs) break;
        counted.push_back(surface);
    }
    return counted;
}

int TMesh::CountVertices() const {
    int total = 0;
    for (const auto& surface : CountedSurfaces()) total += surface->CountVertices();
    return total;
}

int TMesh::CountTriangles() const {
    int total = 0;
    for (const auto& surface : CountedSurfaces()) total += surface->CountTriangles();
    return total;
}

// ---- Appearance -----------------------------------------------------------------------------

int TMesh::EntityBlend(int blend) {
    TEntity::EntityBlend(blend);
    for (const auto& surface : *surf_list)
        if (surface->brush) surface->brush->blend = blend;
    return 0;
}

bool TMesh::BoundsCentre(float& x, float& y, float& z) const {
    x = min_x + (max_x - min_x) / 2.0f;
    y = min_y + (max_y - min_y) / 2.0f;
    z = min_z + (max_z - min_z) / 2.0f;
    return true;
}

}  // namespace prismatek
