// The world update's animation step, its call into collision response, the collision
// rules, and what ClearWorld frees and keeps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prismatek/core/collision_pair.h"
#include "prismatek/core/light.h"
#include "prismatek/core/pivot.h"
#include "prismatek/surfaces/texture.h"
#include "render_fixture.h"

namespace korvelle_test {
namespace {

using Calls = std::vector<std::string>;

// An entity playing sequence 1 over frames first..last.
std::shared_ptr<TPivot> Animated(int first, int last) {
    auto e = TPivot::CreatePivot(nullptr);
    e->anim = 1;
    e->anim_update = 1;
    e->anim_seq = 1;
    // Sequence 0 spans 0..last and sequence 1, the one played, spans first..last. The vectors hold
    // two entries, so 1 is the highest sequence number, which the bad-sequence test relies on.
    e->anim_seqs_first = {0, first};
    e->anim_seqs_last = {last, last};
    e->anim_speed = 1;
    return e;
}

class WorldUpdateTest : public RenderTest {
protected:
    // Hook calls in the order the update made them, so a test can check both which frames were
    // posed and that collisions ran first.
    Calls calls;
    void SetUp() override {
        RenderTest::SetUp();
        // The hooks only record. No real collision or posing runs, so each test sees the update's
        // decisions as strings.
        TGlobal::hooks.update_collisions = [this] { calls.push_back("collisions"); };
        TGlobal::hooks.animate_mesh = [this](const std::shared_ptr<TEntity>&, float time, int first, int last) {
            calls.push_back("pose " + Num(time) + " in " + std::to_string(first) + ".." + std::to_string(last));
        };
        TGlobal::hooks.animate_mesh2 = [this](const std::shared_ptr<TEntity>&, float weight, int, int) {
            calls.push_back("blend " + Num(weight));
        };
    }
    // Truncates to one decimal so the strings stay stable: 9.5f gives "9.500000", whose dot is at
    // index 1, so substr(0, 3) keeps "9.5"; 10 keeps "10.0".
    static std::string Num(float v) {
        std::string s = std::to_string(v);
        return s.substr(0, s.find('.') + 2);
    }
};

TEST_F(WorldUpdateTest, OneStepPerModeAgainstHandResults) {
    struct Case {
        const char* what;
        int mode, dir;
        float time, step;
        float time_after;
        int dir_after, mode_after, update_after;
    };
    const Case cases[] = {
        {"loop wraps past last", 1, 1, 9.5f, 1, 1.5f, 1, 1, 1},
        {"loop inside", 1, 1, 3, 2, 5, 1, 1, 1},
        {"ping-pong turns at last", 2, 1, 9.5f, 1, 8.5f, -1, 2, 1},
        {"ping-pong turns at first", 2, -1, 1.5f, 1, 1.5f, 1, 2, 1},
        {"ping-pong forward", 2, 1, 4, 1, 5, 1, 2, 1},
        {"once stops at last", 3, 1, 9.5f, 1, 10, 1, 0, 1},
        {"single pose stops updating", 0, 1, 4, 1, 4, 1, 0, 0},
        {"unknown mode keeps its time", 7, 1, 4, 1, 4, 1, 7, 1},
    };
    // Each step equals c.step because anim_speed is halved and UpdateWorld(2) doubles it. In loop
    // mode, 9.5 + 1 = 10.5 passes 10 and comes back by last - first = 9, giving 1.5. In ping-pong
    // mode, 1.5 - 1 = 0.5 falls under 1, so the direction turns and the time ends at 1.5. In once
    // mode, 10.5 is held at 10 and the mode drops to 0. Mode 0 keeps its time and clears
    // anim_update.
    for (const Case& c : cases) {
        auto e = Animated(1, 10);
        e->anim_mode = c.mode;
        e->anim_dir = c.dir;
        e->anim_time = c.time;
        e->anim_speed = c.step / 2;
        calls.clear();
        TGlobal::UpdateWorld(2);  // step = anim_speed x speed
        EXPECT_FLOAT_EQ(e->anim_time, c.time_after) << c.what;
        EXPECT_EQ(e->anim_dir, c.dir_after) << c.what;
        EXPECT_EQ(e->anim_mode, c.mode_after) << c.what;
        EXPECT_EQ(e->anim_update, c.update_after) << c.what;
        // Every mode, including 0 and the unknown 7, poses once at the time before the step, and
        // collisions come first.
        EXPECT_EQ(calls, (Calls{"collisions", "pose " + Num(c.time) + " in 1..10"})) << c.what;
        // Freed so that the next case's update sees only its own entity; a left-over animated
        // entity would add its own pose call.
        e->FreeEntity();
    }
}

TEST_F(WorldUpdateTest, OnceModePosesAtLastThenStops) {
    auto e = Animated(1, 10);
    e->anim_mode = 3;
    e->anim_time = 9.5f;
    // The first update poses 9.5, clamps to 10 and sets mode 0. The second poses 10.0 and clears
    // anim_update. The third runs only collisions.
    TGlobal::UpdateWorld(1);
    TGlobal::UpdateWorld(1);
    TGlobal::UpdateWorld(1);
    EXPECT_EQ(calls, (Calls{"collisions", "pose 9.5 in 1..10", "collisions", "pose 10.0 in 1..10", "collisions"}));
    EXPECT_EQ(e->anim_update, 0);
}

TEST_F(WorldUpdateTest, TransitionBlendsTwiceThenPlaysFromTheFirstFrame) {
    auto e = Animated(4, 10);
    e->anim_mode = 1;
    // anim_time 0 lies outside 4..10. After the transition the time sits at the sequence's first
    // frame, not a wrapped value.
    e->anim_trans = 3;
    e->anim_time = 0;
    // With anim_trans 3 and speed 1, these two updates call the blend hook at weights 0.5 and then
    // 1.0, and they pose nothing.
    TGlobal::UpdateWorld(1);
    TGlobal::UpdateWorld(1);
    EXPECT_FLOAT_EQ(e->anim_time, 4.0f);
    // The first update after the transition poses at frame 4 and advances to 5, and anim_trans is
    // back at 0.
    TGlobal::UpdateWorld(1);
    EXPECT_EQ(calls, (Calls{"collisions", "blend 0.5", "collisions", "blend 1.0", "collisions", "pose 4.0 in 4..10"}));
    EXPECT_EQ(e->anim_trans, 0);
    EXPECT_FLOAT_EQ(e->anim_time, 5.0f);
}

TEST_F(WorldUpdateTest, OnlyAnimatedEntitiesAdvanceAndBadSequencesAreLeftAlone) {
    auto idle = Animated(1, 10);
    idle->anim_update = 0;
    auto still = Animated(1, 10);
    still->anim = 0;
    auto stray = Animated(1, 10);
    stray->anim_seq = 2;  // no such sequence
    auto negative = Animated(1, 10);
    negative->anim_seq = -1;
    for (const auto& e : {idle, still, stray, negative}) {
        e->anim_mode = 1;
        e->anim_time = 3;
    }
    // None of the four reaches the pose hook. anim_update 0, anim 0, a sequence number past the
    // stored ones and a negative one are each skipped with the time untouched.
    TGlobal::UpdateWorld(1);
    EXPECT_EQ(calls, Calls{"collisions"});
    for (const auto& e : {idle, still, stray, negative}) EXPECT_EQ(e->anim_time, 3.0f);
}

// ---- Collision rules ----------------------------------------------------------------------

std::vector<std::array<int, 4>> Rules() {
    std::vector<std::array<int, 4>> out;
    // Rules in list order, as (source type, destination type, method, response).
    for (const auto& r : TCollisionPair::list) out.push_back({r->src_type, r->des_type, r->col_method, r->response});
    return out;
}

TEST_F(RenderTest, CollisionRulesChangeInPlaceAndClearEmptiesThem) {
    // A second call for the ordered pair (1, 2) rewrites the method and response in the existing
    // slot, so the rule stays ahead of (2, 1). (2, 1) is a separate rule.
    TGlobal::Collisions(1, 2, 2, 1);
    TGlobal::Collisions(2, 1, 1, 1);
    TGlobal::Collisions(1, 2, 3, 2);
    EXPECT_EQ(Rules(), (std::vector<std::array<int, 4>>{{1, 2, 3, 2}, {2, 1, 1, 1}}));
    TGlobal::ClearCollisions();
    EXPECT_TRUE(TCollisionPair::list.Empty());
}

// ---- Clearing the world -------------------------------------------------------------------

class Counted : public TPivot {
public:
    int frees = 0;
    // Counts every call, including calls made while a parent is being freed, then frees as a pivot
    // does.
    int FreeEntity() override {
        ++frees;
        return TPivot::FreeEntity();
    }
    static std::shared_ptr<Counted> Make(const std::shared_ptr<TEntity>& parent) {
        // Made directly rather than through CreatePivot so that this override is in place;
        // JoinWorld enters it in the world list under parent.
        auto e = platform::New<Counted>();
        e->class_name = "Pivot";
        e->JoinWorld(parent);
        return e;
    }
};

using ClearWorldTest = RenderTest;

TEST_F(ClearWorldTest, FlagsChooseEntitiesAndTextures) {
    struct Case {
        int entities, brushes, textures;
        bool entities_left, textures_left;
    };
    // Flags are (entities, brushes, textures). The brushes flag alone frees nothing checked here.
    // The entities flag empties the entity, camera and light lists and clears picks once. The
    // textures flag empties only the texture list.
    const Case cases[] = {{0, 1, 0, true, true}, {1, 0, 0, false, true}, {0, 0, 1, true, false}, {1, 1, 1, false, false}};
    for (const Case& c : cases) {
        int pick_clears = 0;
        TGlobal::hooks.clear_picks = [&] { ++pick_clears; };
        auto camera = Camera();
        auto light = TLight::CreateLight(1, camera);
        auto pivot = TPivot::CreatePivot(nullptr);
        auto texture = TTexture::CreateTexture(1, 1);
        TTexture::TextureFilter("", 9);
        // One filter and one rule are added so that the counts below can show both surviving every
        // flag combination.
        TGlobal::Collisions(1, 2, 1, 1);

        TGlobal::ClearWorld(c.entities, c.brushes, c.textures);

        const std::string what = std::to_string(c.entities) + std::to_string(c.brushes) + std::to_string(c.textures);
        EXPECT_EQ(!TEntity::entity_list.Empty(), c.entities_left) << what;
        EXPECT_EQ(!TCamera::cam_list.Empty(), c.entities_left) << what;
        EXPECT_EQ(!TLight::light_list.Empty(), c.entities_left) << what;
        EXPECT_EQ(pick_clears, c.entities_left ? 0 : 1) << what;
        EXPECT_EQ(!TTexture::tex_list.Empty(), c.textures_left) << what;
        EXPECT_EQ(TTexture::filter_list.Count(), 1u) << what;  // filters survive
        EXPECT_EQ(TCollisionPair::list.Count(), 1u) << what;   // and so do the rules
        // Empties everything before the next case. The rule needs no clearing, because the next
        // case's Collisions(1, 2, ...) rewrites the same pair in place and the count stays at one.
        TGlobal::ClearWorld(1, 1, 1);
        TTexture::ClearTextureFilters();
    }
}

TEST_F(ClearWorldTest, FreesEachEntityOnceWhereverChildrenStand) {
    auto parent = Counted::Make(nullptr);
    auto child = Counted::Make(parent);
    auto grandchild = Counted::Make(child);
    auto other = Counted::Make(nullptr);
    // With the child ahead of its parent, the clear meets the child first, and freeing it takes
    // the grandchild with it. The later walk through the list must not reach either of them again.
    child->order = 5;  // to the front of the world list, before its parent
    child->EntityListAdd(TEntity::entity_list);
    ASSERT_EQ(TEntity::entity_list.First(), child);

    TGlobal::ClearWorld(1, 0, 0);

    EXPECT_TRUE(TEntity::entity_list.Empty());
    // A count of 2 on any entity would show a child freed both on its own and through its parent.
    for (const auto& e : {parent, child, grandchild, other}) EXPECT_EQ(e->frees, 1);
}

}  // namespace
}  // namespace korvelle_test
