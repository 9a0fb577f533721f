/*
 * Tests AdvanceBG, which picks the background to show and starts its fade. It picks from the set
 * on show, or from the tools set while a set is leaving. The fixture gives the show an empty set
 * and an empty tools set. Backgrounds fills either one with elements whose owner list is that
 * set's backgrounds list. The tests then watch BGActive, the list of backgrounds being shown, and
 * the turn order of each set's list.
 */
#include "show/choreography/background_switch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "show/choreography/background.h"
#include "show/choreography/image_set.h"
#include "support/show_scene.h"

namespace korvelle_test {
namespace {

using korvelle::AdvanceBG;
using korvelle::TBGElement;
using korvelle::TImageSet;

class BackgroundSwitchTest : public ShowSceneTest {
protected:
    std::shared_ptr<TImageSet> set = std::make_shared<TImageSet>();
    std::shared_ptr<TImageSet> tools = std::make_shared<TImageSet>();

    void SetUp() override {
        ShowSceneTest::SetUp();
        show.sets.ActiveImageSet = set;
        show.program.ToolSet = tools;
    }

    // Backgrounds of the set, taking their turns in its list.
    std::vector<std::shared_ptr<TBGElement>> Backgrounds(TImageSet& owner, int count) {
        // An aliasing shared_ptr: it points at the set's backgrounds list but shares ownership of
        // the whole set. The list therefore lives as long as any element holds it.
        const std::shared_ptr<TBGElement::OwnerList> list(owner.shared_from_this(), &owner.backgrounds);
        std::vector<std::shared_ptr<TBGElement>> made;
        for (int i = 0; i < count; ++i) {
            made.push_back(std::make_shared<TBGElement>(show));
            made.back()->Init(Picture(8, 8), list);
        }
        return made;
    }

    std::vector<std::shared_ptr<TBGElement>> Active() const {
        return {show.program.BGActive.begin(), show.program.BGActive.end()};
    }
    static std::vector<std::shared_ptr<TBGElement>> Order(const TImageSet& owner) {
        return {owner.backgrounds.begin(), owner.backgrounds.end()};
    }
};

// When the set on show has no backgrounds, every shown one is turned to fade out, including one
// whose fade had been stopped. With no set at all, nothing is chosen and AdvanceBG returns 0.
TEST_F(BackgroundSwitchTest, WithoutABackgroundEveryShownOneFadesOut) {
    const auto shown = Backgrounds(*tools, 2);
    shown[0]->MakeActive();
    shown[1]->MakeActive();
    shown[1]->fadeDirection = 0;
    AdvanceBG(show);  // the set on show has none
    EXPECT_EQ(shown[0]->fadeDirection, -1);
    EXPECT_EQ(shown[1]->fadeDirection, -1);
    show.sets.ActiveImageSet = nullptr;
    show.loop.phase = 7;  // neither on show nor leaving: no choice either
    EXPECT_EQ(AdvanceBG(show), 0);
    EXPECT_EQ(Active(), shown);
}

TEST_F(BackgroundSwitchTest, ASingleBackgroundComesInOnceAndStays) {
    const auto only = Backgrounds(*set, 1);
    AdvanceBG(show);
    EXPECT_EQ(Active(), only);
    EXPECT_EQ(only[0]->fadeDirection, 1);
    only[0]->alpha = 0.5f;
    AdvanceBG(show);  // already in: nothing changes
    EXPECT_EQ(Active(), only);
    EXPECT_FLOAT_EQ(only[0]->alpha, 0.5f);
    EXPECT_EQ(only[0]->fadeDirection, 1);
}

// Choosing b[0] moves it from the front of the set's list to the back, so b[1] is first for the
// next turn. When b[0]'s hold ends, its Update returns 0 and b[1] starts crossing over it. The
// next AdvanceBG then starts b[2].
TEST_F(BackgroundSwitchTest, SeveralTakeTurnsInListOrderAndCrossOver) {
    const auto b = Backgrounds(*set, 3);
    AdvanceBG(show);
    EXPECT_EQ(Active(), (std::vector{b[0]}));
    EXPECT_EQ(Order(*set), (std::vector{b[1], b[2], b[0]}));
    // The first one fades in and holds; when the hold ends, the next one crosses over it.
    while (b[0]->fadeDirection != 0) b[0]->Update();
    host.clock.Advance(5000);
    EXPECT_EQ(b[0]->Update(), 0);
    EXPECT_EQ(Active(), (std::vector{b[0], b[1]}));
    EXPECT_EQ(b[0]->fadeDirection, -1);
    EXPECT_EQ(b[1]->fadeDirection, 1);
    AdvanceBG(show);
    EXPECT_EQ(Active(), (std::vector{b[0], b[1], b[2]}));
    EXPECT_EQ(Order(*set), (std::vector{b[0], b[1], b[2]}));
    // B1 is first again but still fading out: it comes back only once it has gone.
    AdvanceBG(show);
    EXPECT_EQ(Active(), (std::vector{b[0], b[1], b[2]}));
    // Runs b[0]'s fade-out to its end; Update returns 1 while the element is still fading.
    while (b[0]->Update() == 1) {
    }
    AdvanceBG(show);
    EXPECT_EQ(Active(), (std::vector{b[1], b[2], b[0]}));
    EXPECT_EQ(b[0]->fadeDirection, 1);
    EXPECT_EQ(b[2]->fadeDirection, -1);
}

// Phase 1 is a set leaving. The set's own background fades out and the first background of the
// tools set comes in, moving to the back of the tools list.
TEST_F(BackgroundSwitchTest, ALeavingSetShowsTheToolsSetsBackgrounds) {
    const auto own = Backgrounds(*set, 1);
    const auto transitions = Backgrounds(*tools, 2);
    AdvanceBG(show);
    show.loop.phase = 1;
    AdvanceBG(show);
    EXPECT_EQ(Active(), (std::vector{own[0], transitions[0]}));
    EXPECT_EQ(own[0]->fadeDirection, -1);
    EXPECT_EQ(Order(*tools), (std::vector{transitions[1], transitions[0]}));
}

}  // namespace
}  // namespace korvelle_test
