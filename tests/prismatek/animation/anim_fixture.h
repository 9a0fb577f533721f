#pragma once
// A skinned mesh built the way the model loader builds one, small enough to work out by
// hand: bone "root" at the mesh's origin and bone "tip" 2 units above it, both at rest
// with no turn, over frames 0 to 10. Root moves from x 0 at frame 0 to x 10 at frame 10;
// tip turns about z from 0 degrees at frame 0 to 90 at frame 10. So at time t (0 to 10)
// the root stands at x t and the tip is turned 9t degrees.
//
// Vertices (bone, weight): 0 (0,0,0) root 1; 1 (0,2,0) tip 1; 2 (0,3,0) tip 1;
// 3 (0,1,0) root 0.5 and tip 0.5; 4 (5,5,5) no bone.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "prismatek/animation/animation.h"
#include "prismatek/animation/animation_keys.h"
#include "prismatek/core/global.h"
#include "prismatek/core/quaternion.h"
#include "prismatek/meshes/bone.h"
#include "prismatek/meshes/mesh.h"
#include "support/engine_test.h"
#include "support/geometry.h"

namespace korvelle_test {

// Each test starts from the engine as StartEngine leaves it, with the animation hooked into
// the world update.
class AnimationTest : public EngineTest {
protected:
    static int WorldSize() { return static_cast<int>(TEntity::entity_list.Count()); }
};

// A bone as the loader makes it: rest pose `rest` with no turn, a key record of
// `frames` + 1 empty frames, the bind matrix relative to the mesh and its inverse; it takes
// the next bone number of `mesh`.
inline TBone::Ptr AddBone(TMesh& mesh, const std::shared_ptr<TEntity>& parent, const char* name, Point rest,
                          int frames) {
    auto bone = platform::New<TBone>();
    bone->class_name = "Bone";
    bone->name = name;
    bone->px = bone->n_px = rest[0];
    bone->py = bone->n_py = rest[1];
    bone->pz = bone->n_pz = rest[2];
    bone->sx = bone->n_sx = bone->sy = bone->n_sy = bone->sz = bone->n_sz = 1;
    bone->qw = bone->n_qw = 1;  // the file's identity; the engine form is (-1, 0, 0, 0)
    bone->keys = platform::New<TAnimationKeys>();
    bone->keys->SetFrames(frames);
    bone->AddParent(parent);
    TQuaternion::QuatToMat(-1, 0, 0, 0, bone->mat);
    bone->mat.grid[3][0] = rest[0], bone->mat.grid[3][1] = rest[1], bone->mat.grid[3][2] = rest[2];
    if (const auto* parent_bone = dynamic_cast<const TBone*>(parent.get())) {
        TMatrix bind = parent_bone->mat;
        bind.Multiply(bone->mat);
        bone->mat = bind;
    }
    bone->inv_mat = bone->mat.Inverse();
    bone->EntityListAdd(TEntity::entity_list);
    mesh.bones.push_back(bone);
    return bone;
}

inline void SetPositionKey(TBone& bone, int frame, Point p) {
    auto& k = *bone.keys;
    k.flags[frame] |= TAnimationKeys::kPositionKey;
    k.px[frame] = p[0], k.py[frame] = p[1], k.pz[frame] = p[2];
}

// A rotation key turning by `degrees` about z.
inline void SetRollKey(TBone& bone, int frame, float degrees) {
    auto& k = *bone.keys;
    const float half = degrees * 3.14159265f / 360.0f;
    k.flags[frame] |= TAnimationKeys::kRotationKey;
    k.qw[frame] = std::cos(half), k.qx[frame] = 0, k.qy[frame] = 0, k.qz[frame] = std::sin(half);
}

// The deformed copy of `surface` as the loader makes it, appended to the mesh's list.
inline TSurface::Ptr AddDeformedCopy(TMesh& mesh, const TSurface& surface) {
    auto copy = NewDeformedSurface(surface);
    mesh.anim_surf_list->AddLast(copy);
    return copy;
}

inline void SetSlot(TSurface& copy, int vertex, int slot, int bone, float weight) {
    TSurface::IntArray* bones[] = {copy.vert_bone1_no.get(), copy.vert_bone2_no.get(), copy.vert_bone3_no.get(),
                                   copy.vert_bone4_no.get()};
    TSurface::FloatArray* weights[] = {copy.vert_weight1.get(), copy.vert_weight2.get(), copy.vert_weight3.get(),
                                       copy.vert_weight4.get()};
    (*bones[slot - 1])[vertex] = bone;
    (*weights[slot - 1])[vertex] = weight;
}

struct Skeleton {
    TMesh::Ptr mesh;
    TBone::Ptr root, tip;
    TSurface::Ptr surface, deformed;

    // Vertex `v` of the deformed copy, in the caller's form.
    Point Deformed(int v) const { return {deformed->VertexX(v), deformed->VertexY(v), deformed->VertexZ(v)}; }
};

inline Skeleton MakeTwoBoneMesh(int frames = 10) {
    Skeleton s;
    s.mesh = TMesh::CreateMesh(nullptr);
    s.mesh->anim = 1;
    s.mesh->anim_seqs_last[0] = frames;
    s.surface = s.mesh->CreateSurface();
    for (const Point& p : {Point{0, 0, 0}, Point{0, 2, 0}, Point{0, 3, 0}, Point{0, 1, 0}, Point{5, 5, 5}})
        s.surface->AddVertex(p[0], p[1], p[2]);
    s.surface->AddTriangle(0, 1, 2);
    s.deformed = AddDeformedCopy(*s.mesh, *s.surface);
    s.root = AddBone(*s.mesh, s.mesh, "root", {0, 0, 0}, frames);
    s.tip = AddBone(*s.mesh, s.root, "tip", {0, 2, 0}, frames);
    SetSlot(*s.deformed, 0, 1, 1, 1.0f);
    SetSlot(*s.deformed, 1, 1, 2, 1.0f);
    SetSlot(*s.deformed, 2, 1, 2, 1.0f);
    SetSlot(*s.deformed, 3, 1, 1, 0.5f);
    SetSlot(*s.deformed, 3, 2, 2, 0.5f);
    SetPositionKey(*s.root, 0, {0, 0, 0});
    SetPositionKey(*s.root, 10, {10, 0, 0});
    SetRollKey(*s.tip, 0, 0);
    SetRollKey(*s.tip, 10, 90);
    return s;
}

// Where vertex 2 (0,3,0) goes with the root at x `root_x` and the tip turned `degrees`.
inline Point TipVertex(float root_x, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    return {root_x + std::sin(a), 2 + std::cos(a), 0};
}

inline void ExpectNear(const Point& actual, const Point& expected, const char* what, float tolerance = 1e-4f) {
    EXPECT_TRUE(PointNear(actual, expected, tolerance)) << what;
}

}  // namespace korvelle_test
