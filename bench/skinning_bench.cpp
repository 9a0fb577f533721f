// Skinning one frame of a large mesh: 100,000 vertices, each weighted across 4 of 50 bones.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>

#include "prismatek/animation/animation.h"
#include "prismatek/meshes/mesh.h"

namespace {

using namespace prismatek;

constexpr int kVertices = 100000;
constexpr int kBones = 50;
// 16-bit triangle corners cap a surface's vertices, so the mesh takes two surfaces.
constexpr int kSurfaces = 2;

// Vertex i takes bones i, i + 1, i + 2 and i + 3 (wrapping round the 50) with weights
// 0.4, 0.3, 0.2 and 0.1.
void WeightVertices(TSurface& copy, int first_vertex) {
    const float weights[] = {0.4f, 0.3f, 0.2f, 0.1f};
    TSurface::IntArray* bones[] = {copy.vert_bone1_no.get(), copy.vert_bone2_no.get(), copy.vert_bone3_no.get(),
                                   copy.vert_bone4_no.get()};
    TSurface::FloatArray* slots[] = {copy.vert_weight1.get(), copy.vert_weight2.get(), copy.vert_weight3.get(),
                                     copy.vert_weight4.get()};
    for (int v = 0; v < copy.no_verts; ++v) {
        for (int k = 0; k < 4; ++k) {
            (*bones[k])[static_cast<std::size_t>(v)] = (first_vertex + v + k) % kBones + 1;
            (*slots[k])[static_cast<std::size_t>(v)] = weights[k];
        }
    }
}

TMesh::Ptr SkinnedMesh() {
    auto mesh = platform::New<TMesh>();
    const int per_surface = kVertices / kSurfaces;
    for (int s = 0; s < kSurfaces; ++s) {
        auto surface = mesh->CreateSurface();
        for (int v = 0; v < per_surface; ++v) {
            const float t = static_cast<float>(s * per_surface + v);
            surface->AddVertex(std::sin(t), std::cos(t), t * 0.001f);
        }
        auto copy = NewDeformedSurface(*surface);
        WeightVertices(*copy, s * per_surface);
        mesh->anim_surf_list->AddLast(copy);
    }
    for (int b = 0; b < kBones; ++b) {
        auto bone = platform::New<TBone>();
        bone->tform_mat.LoadIdentity();
        bone->tform_mat.Rotate(0, static_cast<float>(b) * 7.0f, 0);
        bone->tform_mat.grid[3][0] = static_cast<float>(b) * 0.1f;
        mesh->bones.push_back(bone);
    }
    return mesh;
}

void BM_SkinOneFrame(benchmark::State& state) {
    const auto mesh = SkinnedMesh();
    for (auto _ : state) {
        TAnimation::VertexDeform(*mesh);
        benchmark::DoNotOptimize(mesh->anim_surf_list->First()->vert_coords.data());
        benchmark::ClobberMemory();
    }
    // Items are vertices: items_per_second / 1000 is vertices per millisecond.
    state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(BM_SkinOneFrame)->Unit(benchmark::kMillisecond);

}  // namespace
