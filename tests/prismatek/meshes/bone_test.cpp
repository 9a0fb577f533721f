// Bones as entities: what a bare bone holds, what a copy takes over (deeply), and what
// freeing drops.

#include <gtest/gtest.h>

#include "support/geometry.h"
#include "mesh_fixture.h"
#include "prismatek/animation/animation_keys.h"
#include "prismatek/core/pivot.h"
#include "prismatek/meshes/bone.h"

namespace korvelle_test {
namespace {

using Bones = MeshTest;

// A bone as the loader leaves it: named, listed, under `parent`, with keys and matrices.
std::shared_ptr<TBone> LoadedBone(const std::shared_ptr<TEntity>& parent, const char* name, int frames) {
    // The class text, name, parent and entity-list entry are set first, and the matrix is then
    // refreshed from them.
    auto bone = platform::New<TBone>();
    bone->class_name = "Bone";
    bone->name = name;
    bone->AddParent(parent);
    bone->EntityListAdd(TEntity::entity_list);
    bone->RefreshMatrix();
    bone->keys = platform::New<TAnimationKeys>();
    bone->keys->frames = frames;
    // Only px and qw are sized to frames + 1; the other arrays keep their default single entry,
    // which the copy test relies on for qz.
    for (auto* array : {&bone->keys->px, &bone->keys->qw}) array->assign(frames + 1, 0.0f);
    bone->keys->flags.assign(frames + 1, 0);
    // Only the last frame is flagged as a position and rotation key, with px 2.5 and qw 1 there.
    bone->keys->flags[frames] = TAnimationKeys::kPositionKey | TAnimationKeys::kRotationKey;
    bone->keys->px[frames] = 2.5f;
    bone->keys->qw[frames] = 1.0f;
    // inv_mat is optional; here it is identity with grid[3][1] at -3, and tform_mat gets
    // grid[2][2] 0.5, so copies can be recognised by these cells.
    bone->inv_mat = TMatrix{};
    bone->inv_mat->LoadIdentity();
    bone->inv_mat->grid[3][1] = -3.0f;
    bone->mat2.LoadIdentity();
    bone->tform_mat.grid[2][2] = 0.5f;
    return bone;
}

TEST_F(Bones, ABareBoneHoldsZerosAndIsNowhere) {
    auto bone = platform::New<TBone>();
    EXPECT_EQ(bone->n_sx, 0.0f) << "the rest scale starts at zero, not one";
    EXPECT_EQ(bone->n_qw, 0.0f);
    EXPECT_EQ(bone->kqw, 0.0f);
    EXPECT_EQ(bone->keys, nullptr);
    EXPECT_FALSE(bone->inv_mat.has_value());
    EXPECT_TRUE(SameMatrix(bone->mat2, TMatrix{}));
    EXPECT_TRUE(SameMatrix(bone->tform_mat, TMatrix{}));
    EXPECT_EQ(bone->class_name, "");
    // A bone made with New is on no list, so the world stays empty.
    EXPECT_EQ(WorldSize(), 0);
    // Without keys, both updates return 0.
    EXPECT_EQ(bone->Update(), 0);
    EXPECT_EQ(TBone::UpdateBoneChildren(bone), 0);
}

TEST_F(Bones, ACopyOwnsEqualKeysAndMatrices) {
    auto holder = TPivot::CreatePivot(nullptr);
    holder->PositionEntity(1, 2, 3, 1);
    auto source = LoadedBone(holder, "hip", 3);
    source->n_px = 4, source->n_sy = 1, source->n_qz = 0.5f;
    source->kx = 6, source->kqw = 0.25f;
    source->pick_mode = 2;
    source->collision_type = 4;
    source->EntityColor(10, 20, 30);
    source->HideEntity();
    int joined = 0;
    // Counts calls to the join_lists hook, which the copy must not make.
    TEntity::hooks.join_lists = [&](const std::shared_ptr<TEntity>&) { ++joined; };

    auto target = TPivot::CreatePivot(nullptr);
    target->PositionEntity(0, 10, 0, 1);
    // CopyEntity returns a TEntity, so the cast checks that the copy is still a bone.
    auto copy = std::dynamic_pointer_cast<TBone>(source->CopyEntity(target));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetParent(), target);
    EXPECT_EQ(target->GetChild(1), copy);
    EXPECT_EQ(copy->EntityY(1), source->EntityY(1) + 10) << "the parent's matrix times the source's";
    EXPECT_EQ(copy->name, "hip");
    EXPECT_EQ(copy->class_name, "Bone");
    // The source was hidden, but the copy starts shown.
    EXPECT_EQ(copy->hide, 0);
    EXPECT_EQ(copy->n_px, 4.0f);
    EXPECT_EQ(copy->n_sy, 1.0f);
    EXPECT_EQ(copy->n_qz, 0.5f);
    EXPECT_EQ(copy->kx, 6.0f);
    EXPECT_EQ(copy->kqw, 0.25f);
    EXPECT_EQ(copy->pick_mode, 0) << "a bone copy joins no pick list";
    EXPECT_EQ(copy->collision_type, 0);
    EXPECT_EQ(joined, 0);
    EXPECT_EQ(copy->brush->red, 1.0f) << "a default brush, not the source's";

    // The keys are copied deeply: a separate record with the same frames, flags and px.
    ASSERT_TRUE(copy->keys);
    EXPECT_NE(copy->keys, source->keys);
    EXPECT_EQ(copy->keys->frames, 3);
    EXPECT_EQ(copy->keys->flags, source->keys->flags);
    EXPECT_EQ(copy->keys->px, source->keys->px);
    EXPECT_EQ(copy->keys->qz.size(), 1u) << "every array keeps its own length";
    ASSERT_TRUE(copy->inv_mat);
    EXPECT_EQ(copy->inv_mat->grid[3][1], -3.0f);
    EXPECT_EQ(copy->mat2.grid[0][0], 1.0f);
    EXPECT_EQ(copy->tform_mat.grid[2][2], 0.5f);

    // Nothing is shared: edits and freeing on one side leave the other alone.
    copy->keys->px[3] = 9.0f;
    copy->inv_mat->grid[3][1] = 0.0f;
    copy->mat2.grid[0][0] = 2.0f;
    EXPECT_EQ(source->keys->px[3], 2.5f);
    EXPECT_EQ(source->inv_mat->grid[3][1], -3.0f);
    EXPECT_EQ(source->mat2.grid[0][0], 1.0f);
    // Freeing the source drops its own keys, but the copy's record survives with its values.
    source->FreeEntity();
    ASSERT_TRUE(copy->keys);
    EXPECT_EQ(copy->keys->qw[3], 1.0f);
}

TEST_F(Bones, CopyingABoneWithoutKeysIsHarmless) {
    auto bare = platform::New<TBone>();
    auto freed = LoadedBone(nullptr, "freed", 2);
    freed->FreeEntity();
    for (const auto& source : {bare, freed}) {
        auto copy = std::dynamic_pointer_cast<TBone>(source->CopyEntity(nullptr));
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->keys, nullptr);
        // The bare bone has no inv_mat and the freed one keeps its own, so each copy matches its
        // source.
        EXPECT_EQ(copy->inv_mat.has_value(), source->inv_mat.has_value());
        // Even without a parent, each copy is appended at the end of the entity list.
        EXPECT_EQ(TEntity::entity_list.Last(), copy);
    }
}

TEST_F(Bones, ChildBonesAreCopiedInOrderUnderTheNewBone) {
    auto root = LoadedBone(nullptr, "root", 1);
    auto left = LoadedBone(root, "left", 1);
    auto right = LoadedBone(root, "right", 1);
    left->PositionEntity(-1, 0, 0, 0);
    right->PositionEntity(0, 2, 0, 0);
    // The root is turned 90 about z and then moved, so the children's world positions depend on
    // its matrix.
    root->TurnEntity(0, 0, 90, 0);
    root->PositionEntity(5, 0, 0, 0);

    auto copy = std::dynamic_pointer_cast<TBone>(root->CopyEntity(nullptr));
    ASSERT_EQ(copy->CountChildren(), 2);
    // Children are numbered from 1 and keep their order in the copy.
    const std::shared_ptr<TEntity> copied[] = {copy->GetChild(1), copy->GetChild(2)};
    const std::shared_ptr<TBone> sources[] = {left, right};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(sources[k]->name);
        auto child = std::dynamic_pointer_cast<TBone>(copied[k]);
        ASSERT_TRUE(child);
        EXPECT_EQ(child->name, sources[k]->name);
        EXPECT_EQ(child->GetParent(), copy);
        EXPECT_NE(child->keys, sources[k]->keys);
        // The copy has no parent but carries the root's own transform, so its children must land
        // where the sources do, within 1e-5.
        EXPECT_TRUE(PointNear({child->EntityX(1), child->EntityY(1), child->EntityZ(1)},
                              {sources[k]->EntityX(1), sources[k]->EntityY(1), sources[k]->EntityZ(1)}, 1e-5f));
    }
}

TEST_F(Bones, FreeingDropsTheKeysAndKeepsTheMatrices) {
    auto mesh = TMesh::CreateMesh(nullptr);
    auto bone = LoadedBone(mesh, "spine", 2);
    auto child = LoadedBone(bone, "neck", 2);
    // Freeing returns 0 and drops the keys of the bone and of its child, while every matrix stays.
    EXPECT_EQ(bone->FreeEntity(), 0);
    EXPECT_EQ(bone->keys, nullptr);
    EXPECT_EQ(child->keys, nullptr) << "children go the same way";
    EXPECT_TRUE(bone->inv_mat);
    EXPECT_EQ(bone->mat2.grid[0][0], 1.0f);
    EXPECT_EQ(bone->tform_mat.grid[2][2], 0.5f);
    // The bone leaves the mesh's children, and the world keeps only the mesh.
    EXPECT_EQ(mesh->CountChildren(), 0);
    EXPECT_EQ(WorldSize(), 1);
    EXPECT_EQ(bone->FreeEntity(), 0) << "a second free is harmless";
}

TEST(AnimationKeys, ANewRecordHasOneEmptyFrameAndCopiesShareNothing) {
    TAnimationKeys keys;
    EXPECT_EQ(keys.frames, 0);
    // A new record has frames 0, and every array holds frames + 1 = 1 zero.
    for (const auto* array : {&keys.px, &keys.py, &keys.pz, &keys.sx, &keys.sy, &keys.sz, &keys.qw, &keys.qx,
                              &keys.qy, &keys.qz})
        EXPECT_EQ(*array, TAnimationKeys::FloatArray(1, 0.0f));
    EXPECT_EQ(keys.flags, TAnimationKeys::IntArray(1, 0));

    keys.frames = 30;
    keys.flags.assign(31, 0);
    keys.sz.assign(31, 1.5f);
    // Copy returns a new record, and later writes on either side do not show in the other.
    auto copy = keys.Copy();
    EXPECT_EQ(copy->frames, 30);
    EXPECT_EQ(copy->sz, keys.sz);
    copy->sz[30] = 0.0f;
    keys.flags[0] = 7;
    EXPECT_EQ(keys.sz[30], 1.5f);
    EXPECT_EQ(copy->flags[0], 0);
}

}  // namespace
}  // namespace korvelle_test
