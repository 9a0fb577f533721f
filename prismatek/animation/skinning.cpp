// Skinning: the deformed surfaces of a mesh follow its bones' skinning matrices.

#include <algorithm>
#include <array>
#include <cstddef>

#include "prismatek/animation/animation.h"
#include "prismatek/meshes/mesh.h"

namespace prismatek {
namespace {

// One of a vertex's four (bone number, weight) slots, as plain arrays.
struct Slot {
    const std::int32_t* bone = nullptr;
    const float* weight = nullptr;
};

// The skinning matrix of bone number `number` (from 1), or Null when it names no bone.
const TMatrix* SkinningMatrix(const TMesh::TBoneArray& bones, std::int32_t number) {
    if (number < 1 || static_cast<std::size_t>(number) > bones.size()) return nullptr;
    const TBone* bone = bones[static_cast<std::size_t>(number) - 1].get();
    return bone ? &bone->tform_mat : nullptr;
}

// The slots a deformed surface fills, in order, up to the first one without arrays, and
// the number of vertices that every array involved covers, so no read or write leaves them.
struct SkinData {
    std::array<Slot, 4> slots{};
    int slot_count = 0;
    std::size_t vertices = 0;
};

SkinData ReadSkinData(const TSurface& deformed, const TSurface& rest) {
    SkinData data;
    std::size_t vertices = static_cast<std::size_t>(std::max(0, std::min(deformed.no_verts, rest.no_verts)));
    vertices = std::min({vertices, deformed.vert_coords.size() / 3, rest.vert_coords.size() / 3});
    const std::array<std::pair<const TSurface::IntArray*, const TSurface::FloatArray*>, 4> arrays{{
        {deformed.vert_bone1_no.get(), deformed.vert_weight1.get()},
        {deformed.vert_bone2_no.get(), deformed.vert_weight2.get()},
        {deformed.vert_bone3_no.get(), deformed.vert_weight3.get()},
        {deformed.vert_bone4_no.get(), deformed.vert_weight4.get()},
    }};
    for (const auto& [bone, weight] : arrays) {
        if (!bone || !weight) break;
        vertices = std::min({vertices, bone->size(), weight->size()});
        data.slots[static_cast<std::size_t>(data.slot_count++)] = {bone->data(), weight->data()};
    }
    data.vertices = data.slot_count > 0 ? vertices : 0;
    return data;
}

void DeformSurface(TSurface& deformed, const TSurface& rest, const TMesh::TBoneArray& bones) {
    deformed.reset_vbo |= TSurface::kResetCoords;
    const SkinData data = ReadSkinData(deformed, rest);
    const float* from = rest.vert_coords.data();
    float* to = deformed.vert_coords.data();
    for (std::size_t i = 0; i < data.vertices; ++i) {
        if (data.slots[0].bone[i] == 0) continue;
        const float x = from[3 * i], y = from[3 * i + 1], z = from[3 * i + 2];
        float nx = 0, ny = 0, nz = 0;
        bool moved = false;
        for (int k = 0; k < data.slot_count; ++k) {
            const Slot& slot = data.slots[static_cast<std::size_t>(k)];
            const std::int32_t number = slot.bone[i];
            if (number == 0) break;
            const TMatrix* m = SkinningMatrix(bones, number);
            if (!m) continue;
            const auto& g = m->grid;
            const float w = slot.weight[i];
            nx += w * (x * g[0][0] + y * g[1][0] + z * g[2][0] + g[3][0]);
            ny += w * (x * g[0][1] + y * g[1][1] + z * g[2][1] + g[3][1]);
            nz += w * (x * g[0][2] + y * g[1][2] + z * g[2][2] + g[3][2]);
            moved = true;
        }
        if (!moved) continue;
        to[3 * i] = nx, to[3 * i + 1] = ny, to[3 * i + 2] = nz;
    }
}

}  // namespace

std::shared_ptr<TSurface> NewDeformedSurface(const TSurface& surface) {
    auto copy = platform::New<TSurface>();
    copy->no_verts = surface.no_verts;
    copy->vert_coords = surface.vert_coords;
    const auto slots = static_cast<std::size_t>(std::max(surface.no_verts, 0)) + 1;
    for (auto* bones : {&copy->vert_bone1_no, &copy->vert_bone2_no, &copy->vert_bone3_no, &copy->vert_bone4_no})
        *bones = platform::New<TSurface::IntArray>(slots, 0);
    for (auto* weights : {&copy->vert_weight1, &copy->vert_weight2, &copy->vert_weight3, &copy->vert_weight4})
        *weights = platform::New<TSurface::FloatArray>(slots, 0.0f);
    copy->vmin = surface.vmin;
    copy->vmax = surface.vmax;
    return copy;
}

int TAnimation::VertexDeform(TMesh& mesh) {
    // A deformed surface takes its rest positions from the surface at the same place in
    // the list; one without such a surface has nothing to follow.
    auto rest = mesh.surf_list->begin();
    for (const auto& deformed : *mesh.anim_surf_list) {
        if (rest == mesh.surf_list->end()) break;
        DeformSurface(*deformed, **rest, mesh.bones);
        ++rest;
    }
    return 0;
}

int TAnimation::NormaliseWeights(TMesh& mesh) {
    for (const auto& deformed : *mesh.anim_surf_list) {
        auto* w1 = deformed->vert_weight1.get();
        auto* w2 = deformed->vert_weight2.get();
        auto* w3 = deformed->vert_weight3.get();
        auto* w4 = deformed->vert_weight4.get();
        if (!w1 || !w2 || !w3 || !w4) continue;
        const std::size_t vertices = std::min({static_cast<std::size_t>(std::max(deformed->no_verts, 0)), w1->size(),
                                               w2->size(), w3->size(), w4->size()});
        for (std::size_t i = 0; i < vertices; ++i) {
            const float sum = (*w1)[i] + (*w2)[i] + (*w3)[i] + (*w4)[i];
            if (!(sum < 0.99f || sum > 1.01f)) continue;
            const float scale = sum == 0.0f ? 1.0f : 1.0f / sum;
            (*w1)[i] *= scale, (*w2)[i] *= scale, (*w3)[i] *= scale, (*w4)[i] *= scale;
        }
    }
    return 0;
}

}  // namespace prismatek
