// Entity animation sequences played by the world update: every play mode over scripted
// updates, transitions, setting the time directly, the queries, and extracting sequences.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "anim_fixture.h"
#include "prismatek/core/pivot.h"

namespace korvelle_test {
namespace {

using Sequences = AnimationTest;

// The root bone's x after each of `steps` world updates: the frame each update posed.
std::vector<float> PosedFrames(const Skeleton& s, int steps) {
    std::vector<float> frames;
    for (int i = 0; i < steps; ++i) {
        TGlobal::UpdateWorld(1);
        frames.push_back(s.root->px);
    }
    return frames;
}

TEST_F(Sequences, EachPlayModeStepsThroughTheFrames) {
    struct Case {
        const char* what;
        int mode;
        float speed;
        int steps;
        std::vector<float> frames;
        int animating_after;
    };
    // Each list holds the root's x after each update over frames 0 to 10. For loop, 8 + 4 = 12
    // overshoots 10 by 2, so the next frame shown is 2. Once clamps at 10 and then stops
    // animating. Mode 0 shows frame 0 and is not animating even before the first update. Mode 4
    // counts as animating but never moves. Loop at speed -4 stays at frame 0.
    const Case cases[] = {
        {"loop wraps by the overshoot", 1, 4, 5, {0, 4, 8, 2, 6}, 1},
        {"ping-pong turns at both ends", 2, 4, 11, {0, 4, 8, 4, 0, 0, 4, 8, 4, 0, 0}, 1},
        {"once stops at the last frame", 3, 4, 6, {0, 4, 8, 10, 10, 10}, 0},
        {"mode 0 shows the first frame once", 0, 4, 3, {0, 0, 0}, 0},
        {"another mode stands still", 4, 4, 3, {0, 0, 0}, 1},
        {"loop backwards never wraps", 1, -4, 3, {0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        Skeleton s = MakeTwoBoneMesh();
        s.mesh->Animate(c.mode, c.speed, 0, 0);
        // Before any update, Animating reports 1 only for modes above 0.
        EXPECT_EQ(s.mesh->Animating(), c.mode > 0 ? 1 : 0) << c.what;
        EXPECT_EQ(PosedFrames(s, c.steps), c.frames) << c.what;
        EXPECT_EQ(s.mesh->Animating(), c.animating_after) << c.what;
        s.mesh->FreeEntity();
    }
}

TEST_F(Sequences, OnceEndsIdleWithTheLastPoseShown) {
    Skeleton s = MakeTwoBoneMesh();
    s.mesh->Animate(3, 4, 0, 0);
    // 8 + 4 passes the last frame, so the fourth update shows frame 10 and ends the play. AnimTime
    // then reads 0 even though frame 10 is shown.
    EXPECT_EQ(PosedFrames(s, 4), (std::vector<float>{0, 4, 8, 10}));
    EXPECT_EQ(s.mesh->Animating(), 0);
    EXPECT_EQ(s.mesh->AnimTime(), 0.0f);
    TGlobal::UpdateWorld(1);
    EXPECT_EQ(s.mesh->anim_update, 0) << "the stop is shown once, then the mesh is idle";
    s.root->px = -1;
    TGlobal::UpdateWorld(1);
    EXPECT_EQ(s.root->px, -1.0f) << "an idle mesh is not posed";
}

TEST_F(Sequences, ATransitionBlendsFromTheShownPoseThenPlays) {
    Skeleton s = MakeTwoBoneMesh();
    s.mesh->SetAnimTime(10, 0);  // shows frame 10: root at x 10
    // A transition of 5 gives four blend updates, their weights rising by a quarter each. Only
    // then does the play start at frame 0.
    s.mesh->Animate(1, 1, 0, 5);
    EXPECT_EQ(s.mesh->Animating(), 1);
    std::vector<float> frames;
    for (int i = 0; i < 4; ++i) {
        TGlobal::UpdateWorld(1);
        frames.push_back(s.root->px);
        EXPECT_EQ(s.mesh->AnimTime(), 0.0f) << "no time while blending";
        EXPECT_EQ(s.mesh->Animating(), 1);
    }
    // Blend weights 0.25, 0.5, 0.75 and 1 from x 10 towards the first key, x 0 at frame 0.
    const std::vector<float> blend{7.5f, 5, 2.5f, 0};
    for (std::size_t i = 0; i < blend.size(); ++i) EXPECT_NEAR(frames[i], blend[i], 1e-4f) << i;
    EXPECT_EQ(PosedFrames(s, 2), (std::vector<float>{0, 1})) << "then it plays from the first frame";

    // With a transition of 1 there is no blend step: the first update already shows frame 0.
    s.mesh->Animate(1, 1, 0, 1);
    EXPECT_EQ(PosedFrames(s, 2), (std::vector<float>{0, 1})) << "a transition of 1 has no blend step";
}

TEST_F(Sequences, SetAnimTimeWrapsIntoTheSequenceAndStops) {
    // No case expects -1, so -1 can mark a time that only has to lie within the sequence.
    constexpr float kAnyInRange = -1;
    struct Case {
        const char* what;
        int first, last;
        float time;
        float anim_time;  // the time within the sequence afterwards
    };
    const Case cases[] = {
        {"past the end", 0, 10, 25, 5},
        {"an exact multiple lands on last", 0, 10, 20, 10},
        {"before the start", 0, 10, -3, 7},
        {"counted from the sequence's start", 5, 15, 2, 2},
        {"a huge time", 0, 10, 1e30f, kAnyInRange},
        {"infinity", 0, 10, std::numeric_limits<float>::infinity(), 0},
        {"not a number", 0, 10, std::numeric_limits<float>::quiet_NaN(), 0},
        {"a one-frame sequence is not wrapped", 4, 4, 3, 3},
    };
    for (const Case& c : cases) {
        Skeleton s = MakeTwoBoneMesh(20);
        // Every frame gets a root key with x equal to the frame, so the root's x reads back the
        // frame that was posed.
        for (int f = 0; f <= 20; ++f) SetPositionKey(*s.root, f, {static_cast<float>(f), 0, 0});
        const int sequence = s.mesh->ExtractAnimSeq(c.first, c.last, 0);
        s.mesh->Animate(1, 1, 0, 0);
        // SetAnimTime wraps the time by the sequence's length. Worked examples: 25 in 0 to 10
        // gives 5, and -3 gives 7. An exact multiple such as 20 lands on 10, not 0. It also stops
        // the animation that Animate just started.
        s.mesh->SetAnimTime(c.time, sequence);
        EXPECT_EQ(s.mesh->Animating(), 0) << c.what;
        EXPECT_EQ(s.mesh->anim_update, 0) << c.what;
        EXPECT_EQ(s.mesh->AnimSeq(), sequence) << c.what;
        const float time = s.mesh->AnimTime();
        if (c.anim_time == kAnyInRange) {
            EXPECT_TRUE(time >= 0 && time <= static_cast<float>(c.last - c.first)) << c.what << ": " << time;
        } else {
            EXPECT_EQ(time, c.anim_time) << c.what;
        }
        // Times are counted from the sequence's first frame and capped at its last. In the
        // one-frame case 4 to 4, a time of 3 is still posed at frame 4.
        const float posed = std::min(static_cast<float>(c.first) + time, static_cast<float>(c.last));
        EXPECT_NEAR(s.root->px, posed, 1e-4f) << c.what;
        s.mesh->FreeEntity();
    }
}

TEST_F(Sequences, QueriesOfANewEntityAndOfSequencesThatDoNotExist) {
    auto pivot = TPivot::CreatePivot(nullptr);
    EXPECT_EQ(pivot->AnimSeq(), 0);
    EXPECT_EQ(pivot->AnimLength(), 0);
    EXPECT_EQ(pivot->AnimTime(), 0.0f);
    EXPECT_EQ(pivot->Animating(), 0);

    Skeleton s = MakeTwoBoneMesh();
    s.mesh->Animate(1, 2, 0, 0);
    // The mesh holds only sequence 0, so -1, 1 and 1000 are all missing. Animate and SetAnimTime
    // ignore them, and ExtractAnimSeq returns 0.
    for (int bad : {-1, 1, 1000}) {
        s.mesh->Animate(3, 9, bad, 0);
        s.mesh->SetAnimTime(3, bad);
        EXPECT_EQ(s.mesh->ExtractAnimSeq(0, 1, bad), 0) << bad;
    }
    EXPECT_EQ(s.mesh->anim_mode, 1) << "a sequence that does not exist changes nothing";
    EXPECT_EQ(s.mesh->anim_speed, 2.0f);
    EXPECT_EQ(s.mesh->no_seqs, 0);
    // An anim_seq past the list reads as length 0 and time 0, and the world update must get
    // through it.
    s.mesh->anim_seq = 7;  // set from outside
    EXPECT_EQ(s.mesh->AnimLength(), 0);
    EXPECT_EQ(s.mesh->AnimTime(), 0.0f);
    TGlobal::UpdateWorld(1);  // and the world update passes it over
}

TEST_F(Sequences, ExtractedSequencesCountFromTheirBase) {
    Skeleton s = MakeTwoBoneMesh(40);
    // Frames are counted from the base sequence's first frame. Sequence 2 from base 1 (starting at
    // 10) covers 10 to 15. Sequence 3 from base 2 covers 30 to 13 and is kept even though it runs
    // backwards. Sequence 0 keeps the mesh's frames 0 to 40.
    EXPECT_EQ(s.mesh->ExtractAnimSeq(10, 20, 0), 1);
    EXPECT_EQ(s.mesh->ExtractAnimSeq(0, 5, 1), 2);
    EXPECT_EQ(s.mesh->ExtractAnimSeq(20, 3, 2), 3) << "nothing checks the frames";
    EXPECT_EQ(s.mesh->anim_seqs_first, (platform::CountedVector<int>{0, 10, 10, 30}));
    EXPECT_EQ(s.mesh->anim_seqs_last, (platform::CountedVector<int>{40, 20, 15, 13}));
    s.mesh->Animate(1, 1, 2, 0);
    // Sequence 2's length is 15 - 10 = 5.
    EXPECT_EQ(s.mesh->AnimLength(), 5);

    auto pivot = TPivot::CreatePivot(nullptr);
    EXPECT_EQ(pivot->ExtractAnimSeq(1, 2, 0), 1) << "any entity can hold sequences";
    // Sequence 1 starts at frame 1, so INT_MAX plus 1 would overflow. The first frame is held at
    // INT_MAX instead.
    EXPECT_EQ(pivot->ExtractAnimSeq(std::numeric_limits<int>::max(), 0, 1), 2);
    EXPECT_EQ(pivot->anim_seqs_first[2], std::numeric_limits<int>::max()) << "frames do not overflow";
}

}  // namespace
}  // namespace korvelle_test
