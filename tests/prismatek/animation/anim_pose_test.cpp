// Posing a skeleton from its key tracks: interpolation at and between keys, clamping to the
// range, holding the nearest key outside the keys, rest poses, transitions from the last
// pose, and what follows a posed bone.

#include <gtest/gtest.h>

#include <limits>

#include "anim_fixture.h"
#include "prismatek/core/pivot.h"

namespace korvelle_test {
namespace {

using Posing = AnimationTest;

// Each case poses the mesh once over frames 0 to 10. The expectations move the root's x linearly
// from 0 to 10 and turn the tip from 0 to 90 degrees, so time 2.5 gives x 2.5 and 22.5 degrees.
// Times past 10 hold frame 10, and times before 0 or NaN hold frame 0.
TEST_F(Posing, KeyFramesAndTimesBetweenThemMoveTheVertices) {
    struct Case {
        const char* what;
        float time;
        float root_x, tip_degrees;
    };
    const Case cases[] = {
        {"first key", 0, 0, 0},
        {"a quarter of the way", 2.5f, 2.5f, 22.5f},
        {"halfway", 5, 5, 45},
        {"last key", 10, 10, 90},
        {"past last is posed at last", 12, 10, 90},
        {"before first is posed at first", -3, 0, 0},
        {"not a number is posed at first", std::numeric_limits<float>::quiet_NaN(), 0, 0},
    };
    Skeleton s = MakeTwoBoneMesh();
    for (const Case& c : cases) {
        TAnimation::AnimateMesh(s.mesh, c.time, 0, 10);
        // Vertices 0 and 1 only take the root's x. Vertex 4 is expected at (5, 5, 5) in every
        // case, so no pose may move it.
        ExpectNear(s.Deformed(0), {c.root_x, 0, 0}, c.what);
        ExpectNear(s.Deformed(1), {c.root_x, 2, 0}, c.what);
        ExpectNear(s.Deformed(2), TipVertex(c.root_x, c.tip_degrees), c.what);
        // Half on each bone: halfway between where each bone alone would take (0,1,0).
        const Point on_tip = TipVertex(c.root_x, c.tip_degrees - 180);
        ExpectNear(s.Deformed(3), {(c.root_x + on_tip[0]) / 2, (1 + on_tip[1]) / 2, 0}, c.what);
        ExpectNear(s.Deformed(4), {5, 5, 5}, c.what);
        // kx keeps the pose just shown. The transition test below blends from it, so every pose
        // must store it.
        EXPECT_NEAR(s.root->kx, c.root_x, 1e-4f) << c.what << ": the pose is saved";
        // The expectations give rz the opposite sign to the turn the tip vertex makes.
        EXPECT_NEAR(s.tip->rz, -c.tip_degrees, 1e-3f) << c.what << ": the turn shows in the angles";
    }
    // After posing, the mesh is flagged for rendering. The deformed copy's reset_vbo carries the
    // kResetCoords bit, so its coordinates are re-uploaded.
    EXPECT_EQ(s.mesh->anim_render, 1);
    EXPECT_NE(s.deformed->reset_vbo & TSurface::kResetCoords, 0);
    // Posing writes only to the deformed copy, so vertex 2 of the rest surface stays at (0, 3, 0)
    // after every case.
    ExpectNear({s.surface->VertexX(2), s.surface->VertexY(2), s.surface->VertexZ(2)}, {0, 3, 0},
               "the rest surface keeps its positions");
}

TEST_F(Posing, OutsideItsKeysABoneHoldsTheNearestKey) {
    // Keys at 3 and 6 only: before 3 and after 6 a search wraps round the range, and the
    // pose must hold the key it found, not extrapolate past it.
    Skeleton s = MakeTwoBoneMesh();
    // A fresh track of 10 frames replaces the root's keys, so the keys at 3 and 6 are the only
    // ones it has.
    s.root->keys = platform::New<TAnimationKeys>();
    s.root->keys->SetFrames(10);
    SetPositionKey(*s.root, 3, {3, 0, 0});
    SetPositionKey(*s.root, 6, {6, 0, 0});
    // Between the keys the position interpolates: 4.5 lies halfway from 3 to 6. Outside them it
    // holds 3 or 6.
    const std::pair<float, float> cases[] = {{0, 3}, {1.5f, 3}, {3, 3}, {4.5f, 4.5f}, {6, 6}, {8, 6}, {10, 6}};
    for (const auto& [time, x] : cases) {
        TAnimation::AnimateMesh(s.mesh, time, 0, 10);
        EXPECT_NEAR(s.root->px, x, 1e-5f) << "time " << time;
    }
}

TEST_F(Posing, FramesPastAShortTrackHaveNoKeys) {
    Skeleton s = MakeTwoBoneMesh();
    // With the tip's track ending at frame 4, time 15 in range 0 to 20 lies past both tracks.
    s.tip->keys->SetFrames(4);  // the tip's keys end at frame 4; its key of frame 10 is gone
    TAnimation::AnimateMesh(s.mesh, 15, 0, 20);
    EXPECT_NEAR(s.root->px, 10, 1e-5f) << "the root holds its last key";
    EXPECT_NEAR(s.tip->rz, 0, 1e-4f) << "the tip holds its only key";
    // The range -50 to INT_MAX is clamped to the root's track, so time 2 still gives x 2. Nothing
    // overflows at the top end.
    TAnimation::AnimateMesh(s.mesh, 2, -50, std::numeric_limits<int>::max());
    EXPECT_NEAR(s.root->px, 2, 1e-5f) << "a range reaching far outside the track searches only the track";
}

TEST_F(Posing, ABoneWithoutKeysInTheRangeStandsAtRest) {
    Skeleton s = MakeTwoBoneMesh();
    s.root->keys = platform::New<TAnimationKeys>();
    // The root has an empty track and the tip has none, so both fall back to their rest fields.
    // The 0.5 in n_px then shifts every vertex by 0.5 in x.
    s.root->n_px = 0.5f;  // off the bind pose
    s.tip->keys = nullptr;
    TAnimation::AnimateMesh(s.mesh, 5, 0, 10);
    for (int v : {0, 1, 2, 3}) {
        ExpectNear(s.Deformed(v), {s.surface->VertexX(v) + 0.5f, s.surface->VertexY(v), s.surface->VertexZ(v)},
                   "both bones stand at their rest pose");
    }
    // The tip's matrix is the identity with the root's 0.5 offset in x, because a child carries
    // its parent's rest offset.
    TMatrix moved;
    moved.LoadIdentity();
    moved.grid[3][0] = 0.5f;
    EXPECT_TRUE(SameMatrix(s.tip->tform_mat, moved, 1e-5f));
}

TEST_F(Posing, AnInvertedRangePosesAtItsFirstFrameOnly) {
    Skeleton s = MakeTwoBoneMesh();
    SetPositionKey(*s.root, 5, {7, 0, 0});
    // With the range 5 to 3 reversed, time 4 is posed at frame 5.
    TAnimation::AnimateMesh(s.mesh, 4, 5, 3);
    EXPECT_NEAR(s.root->px, 7, 1e-5f) << "frame 5's key";
    EXPECT_NEAR(s.tip->rz, 0, 1e-5f) << "no rotation key at 5: rest";
}

TEST_F(Posing, ATransitionBlendsFromTheLastPoseTowardsTheFirstKeys) {
    Skeleton s = MakeTwoBoneMesh();
    // This pose stores kx 10, and each blend below starts from that pose.
    TAnimation::AnimateMesh(s.mesh, 10, 0, 10);  // root at x 10, tip at 90 degrees
    for (float weight : {0.5f, 0.75f, 1.0f}) {
        TAnimation::AnimateMesh2(s.mesh, weight, 0, 10);
        // A blend of weight w moves from x 10 towards frame 0's x 0. For w 0.75 that gives 10 ×
        // 0.25 = 2.5, with the tip at 22.5 degrees.
        const float x = 10 * (1 - weight);
        EXPECT_NEAR(s.root->px, x, 1e-4f) << weight;
        ExpectNear(s.Deformed(2), TipVertex(x, 90 * (1 - weight)), "blend", 1e-3f);
        EXPECT_NEAR(s.root->kx, 10, 1e-5f) << "every blend starts from the same saved pose";
    }
}

TEST_F(Posing, OnlyAnimatedMeshesArePosed) {
    Skeleton s = MakeTwoBoneMesh();
    auto pivot = TPivot::CreatePivot(nullptr);
    pivot->anim = 1;
    // A pivot is not a mesh and null is no entity, so both return 0 even with anim set.
    EXPECT_EQ(TAnimation::AnimateMesh(pivot, 5, 0, 10), 0);
    EXPECT_EQ(TAnimation::AnimateMesh(nullptr, 5, 0, 10), 0);
    // With anim 0, neither AnimateMesh nor AnimateMesh2 touches the mesh. It is not flagged for
    // rendering, gets no saved pose, and its deformed vertex stays at rest.
    s.mesh->anim = 0;
    TAnimation::AnimateMesh(s.mesh, 5, 0, 10);
    TAnimation::AnimateMesh2(s.mesh, 0.5f, 0, 10);
    EXPECT_EQ(s.mesh->anim_render, 0);
    EXPECT_EQ(s.root->kx, 0.0f);
    ExpectNear(s.Deformed(2), {0, 3, 0}, "not deformed");
}

TEST_F(Posing, EntitiesAttachedToABoneFollowIt) {
    Skeleton s = MakeTwoBoneMesh();
    auto hat = TPivot::CreatePivot(s.tip);
    hat->PositionEntity(0, 1, 0, 0);
    auto feather = TPivot::CreatePivot(hat);
    feather->PositionEntity(0, 1, 0, 0);
    // The mesh moves to world x 100, and every bone's world position follows.
    s.mesh->PositionEntity(100, 0, 0, 1);
    TAnimation::AnimateMesh(s.mesh, 10, 0, 10);
    // At frame 10 the tip stands at world (110, 2). Its 90-degree turn maps the hat's local y
    // offset of 1 onto world x, giving 111.
    EXPECT_NEAR(hat->EntityX(1), 100 + 10 + 1, 1e-4f);
    EXPECT_NEAR(hat->EntityY(1), 2, 1e-4f);
    // The feather's offset of 1 is added on top of the hat's, giving 112.
    EXPECT_NEAR(feather->EntityX(1), 100 + 10 + 2, 1e-4f) << "and what hangs below them";
    EXPECT_NEAR(s.tip->EntityX(1), 110, 1e-4f) << "a bone's world matrix carries the mesh's";
}

}  // namespace
}  // namespace korvelle_test
