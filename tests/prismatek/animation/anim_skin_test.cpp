// Skinning: each vertex is the weighted sum of its bones' skinning matrices applied to its
// rest position; bad bone numbers and mismatched surfaces are passed over safely; copies of
// a skinned mesh keep their own bones.

#include <gtest/gtest.h>

#include "anim_fixture.h"

namespace korvelle_test {
namespace {

using Skinning = AnimationTest;

// A mesh with one vertex at `at` in a surface and its deformed copy, and `bones` bare
// bones whose skinning matrices the test sets.
struct OneVertex {
    TMesh::Ptr mesh = TMesh::CreateMesh(nullptr);
    TSurface::Ptr surface, deformed;

    OneVertex(Point at, int bones) {
        surface = mesh->CreateSurface();
        surface->AddVertex(at[0], at[1], at[2]);
        deformed = AddDeformedCopy(*mesh, *surface);
        for (int i = 0; i < bones; ++i) {
            mesh->bones.push_back(platform::New<TBone>());
            mesh->bones.back()->tform_mat.LoadIdentity();
        }
    }
    void Translate(int bone, Point by) {
        auto& g = mesh->bones[static_cast<std::size_t>(bone - 1)]->tform_mat.grid;
        g[3][0] = by[0], g[3][1] = by[1], g[3][2] = by[2];
    }
    Point Deformed() const { return {deformed->VertexX(0), deformed->VertexY(0), deformed->VertexZ(0)}; }
};

TEST_F(Skinning, WeightsMixTheBonesMatrices) {
    struct Slot {
        int bone;
        float weight;
    };
    struct Case {
        const char* what;
        Point at;
        std::vector<Slot> slots;
        Point expected;
    };
    // Bone 1 moves by (4, 0, 0), bone 2 by (0, 4, 0), bone 3 stays.
    const Case cases[] = {
        {"one bone that stays", {1, 2, 3}, {{3, 1}}, {1, 2, 3}},
        {"one bone that moves", {1, 2, 3}, {{1, 1}}, {5, 2, 3}},
        {"half a bone that stays", {2, 4, 6}, {{3, 0.5f}}, {1, 2, 3}},
        {"two bones", {0, 0, 0}, {{1, 0.25f}, {2, 0.75f}}, {1, 3, 0}},
        {"no bone in slot 1", {1, 1, 1}, {{0, 0}, {1, 1}}, {1, 1, 1}},
        {"an empty slot ends the slots", {0, 0, 0}, {{1, 0.5f}, {0, 0}, {2, 0.5f}}, {2, 0, 0}},
        {"a bone number past the list adds nothing", {0, 0, 0}, {{1, 0.5f}, {9, 0.5f}}, {2, 0, 0}},
        {"a null bone adds nothing", {0, 0, 0}, {{4, 0.5f}, {2, 0.5f}}, {0, 2, 0}},
        {"a negative bone number adds nothing", {0, 0, 0}, {{-1, 1}, {1, 1}}, {4, 0, 0}},
        {"only bones that name nothing: unchanged", {7, 7, 7}, {{9, 1}, {-2, 1}}, {7, 7, 7}},
    };
    for (const Case& c : cases) {
        OneVertex v(c.at, 4);
        v.mesh->bones[3] = nullptr;
        v.Translate(1, {4, 0, 0});
        v.Translate(2, {0, 4, 0});
        for (std::size_t k = 0; k < c.slots.size(); ++k)
            SetSlot(*v.deformed, 0, static_cast<int>(k) + 1, c.slots[k].bone, c.slots[k].weight);
        v.deformed->reset_vbo = 0;
        TAnimation::VertexDeform(*v.mesh);
        ExpectNear(v.Deformed(), c.expected, c.what);
        EXPECT_EQ(v.deformed->reset_vbo, TSurface::kResetCoords) << c.what;
        v.mesh->FreeEntity();
    }
}

TEST_F(Skinning, MismatchedCopiesAreDeformedOnlyWhereTheyHaveRestPositions) {
    OneVertex v({1, 0, 0}, 1);
    v.Translate(1, {1, 0, 0});
    SetSlot(*v.deformed, 0, 1, 1, 1);
    v.deformed->no_verts = 50;  // claims more vertices than its surface and its arrays hold
    auto stray = AddDeformedCopy(*v.mesh, *v.surface);  // a second copy for the one surface
    SetSlot(*stray, 0, 1, 1, 1);
    stray->reset_vbo = 0;
    TAnimation::VertexDeform(*v.mesh);
    ExpectNear(v.Deformed(), {2, 0, 0}, "the vertex both have");
    EXPECT_EQ(stray->reset_vbo, 0) << "a copy past the surfaces is left alone";
    EXPECT_EQ(stray->VertexX(0), 1.0f);

    OneVertex bare({3, 3, 3}, 1);
    bare.deformed->vert_bone1_no = nullptr;  // a copy without skinning arrays
    TAnimation::VertexDeform(*bare.mesh);
    ExpectNear(bare.Deformed(), {3, 3, 3}, "nothing to skin with");
}

TEST_F(Skinning, NormaliseWeightsRescalesSumsAwayFromOne) {
    struct Case {
        std::array<float, 4> weights, expected;
    };
    const Case cases[] = {
        {{0.5f, 0.25f, 0, 0}, {2.0f / 3, 1.0f / 3, 0, 0}},
        {{0.5f, 0.495f, 0, 0}, {0.5f, 0.495f, 0, 0}},
        {{0.5f, 0.505f, 0, 0}, {0.5f, 0.505f, 0, 0}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
        {{1, 1, 1, 1}, {0.25f, 0.25f, 0.25f, 0.25f}},
    };
    for (const Case& c : cases) {
        OneVertex v({0, 0, 0}, 0);
        for (int k = 0; k < 4; ++k) SetSlot(*v.deformed, 0, k + 1, 0, c.weights[static_cast<std::size_t>(k)]);
        auto copy = std::dynamic_pointer_cast<TMesh>(v.mesh->CopyEntity(nullptr));
        TAnimation::NormaliseWeights(*copy);
        const float got[] = {(*v.deformed->vert_weight1)[0], (*v.deformed->vert_weight2)[0],
                             (*v.deformed->vert_weight3)[0], (*v.deformed->vert_weight4)[0]};
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(got[k], c.expected[static_cast<std::size_t>(k)], 1e-6f)
                << "slot " << k + 1 << ", changed through the copy that shares the weights";
        v.mesh->FreeEntity();
        copy->FreeEntity();
    }
}

TEST_F(Skinning, ACopiedMeshIsPosedWithItsOwnBones) {
    // As the second skinned mesh of a file: its bone numbers start at 3, entries 0 and 1
    // are Null. The copy must still find bone 3 and 4 at the same places.
    Skeleton s = MakeTwoBoneMesh();
    s.mesh->bones.insert(s.mesh->bones.begin(), 2, nullptr);
    for (int v : {0, 1, 2, 3}) {
        auto& b1 = (*s.deformed->vert_bone1_no)[static_cast<std::size_t>(v)];
        auto& b2 = (*s.deformed->vert_bone2_no)[static_cast<std::size_t>(v)];
        if (b1 != 0) b1 += 2;
        if (b2 != 0) b2 += 2;
    }
    auto copy = std::dynamic_pointer_cast<TMesh>(s.mesh->CopyEntity(nullptr));
    ASSERT_EQ(copy->bones.size(), 4u);
    EXPECT_EQ(copy->bones[2]->name, "root");
    EXPECT_EQ(copy->bones[3]->name, "tip");
    EXPECT_NE(copy->bones[2], s.root);

    TAnimation::AnimateMesh(s.mesh, 10, 0, 10);
    TAnimation::AnimateMesh(copy, 5, 0, 10);
    auto copied = copy->anim_surf_list->First();
    ExpectNear({copied->VertexX(2), copied->VertexY(2), copied->VertexZ(2)}, TipVertex(5, 45), "the copy at 5");
    ExpectNear(s.Deformed(2), TipVertex(10, 90), "the source stays at 10");
    EXPECT_NEAR(s.root->px, 10, 1e-5f);
}

}  // namespace
}  // namespace korvelle_test
