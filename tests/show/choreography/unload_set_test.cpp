/*
 * Tests UnloadSet, which ends a set's showing. With no step shape left it moves to phase 1, sets
 * positionMode 100, gives the pictures leaving times 150 apart with atDestination cleared, and
 * brings the tool set's background in as a transition; with a shape left it shows that shape
 * instead. The fixture starts with three pictures already at their places and positionMode 4, so
 * each change is visible. UnloadSet waits while a picture is touched or no set is on show.
 */
#include <gtest/gtest.h>

#include <vector>

#include "korvelle/sharedfunctions.h"
#include "show/choreography/choreography_fixture.h"
#include "show/choreography/image_set.h"

namespace korvelle_test {
namespace {

class UnloadSetTest : public ChoreographyTest {
protected:
    void SetUp() override {
        ChoreographyTest::SetUp();
        transition = AddBackground(show.program.ToolSet);
        pictures = ShowPictures(3);
        // Setting atDestination lets the tests see UnloadSet clear it when the pictures leave.
        for (const auto& picture : pictures) picture->atDestination = 1;
        show.choreography.positionMode = 4;
    }
    void TearDown() override {
        for (const auto& picture : pictures) picture->Free();
        transition->Free();
        ChoreographyTest::TearDown();
    }
    std::vector<std::int32_t> ChangeTimes() const {
        std::vector<std::int32_t> times;
        for (const auto& picture : pictures) times.push_back(picture->changeTime);
        return times;
    }
    // The transition counts as brought in once the tool set's background is in BGActive.
    bool TransitionCameIn() { return ListContains(show.program.BGActive, transition); }

    std::shared_ptr<TBGElement> transition;
    std::vector<std::shared_ptr<TElement>> pictures;
};

TEST_F(UnloadSetTest, AfterTheLastShapeThePicturesLeaveOneByOne) {
    UnloadSet(show);
    EXPECT_EQ(show.loop.phase, 1);
    EXPECT_EQ(show.choreography.positionMode, 100);
    // The first picture leaves at 150 and each next one 150 later.
    EXPECT_EQ(ChangeTimes(), (std::vector<std::int32_t>{150, 300, 450}));
    for (const auto& picture : pictures) EXPECT_EQ(picture->atDestination, 0);
    EXPECT_TRUE(TransitionCameIn());
}

TEST_F(UnloadSetTest, AShapeLeftToShowComesOnInsteadOfTheLeaving) {
    // The shape is taken from StepShapes and shown at once, with timeLeft reset to the set's
    // viewDuration of 5000 and the phase unchanged.
    show.sets.ActiveImageSet->StepShapes.AddLast(intobject::NewValue(7));
    show.sets.ActiveImageSet->viewDuration = 5000;
    UnloadSet(show);
    EXPECT_EQ(show.loop.phase, 0);
    EXPECT_EQ(show.choreography.positionMode, 7);
    EXPECT_EQ(show.sets.ActiveImageSet->timeLeft, 5000);
    EXPECT_TRUE(show.sets.ActiveImageSet->StepShapes.Empty());
    EXPECT_FALSE(TransitionCameIn());
}

TEST_F(UnloadSetTest, AShapeThatClearsItsPicturesLeavesThemWhereTheyAre) {
    show.choreography.imagesClear = 1;
    // Even the picture given 900 ends at 0, since a shape that clears its pictures zeroes every
    // change time.
    pictures[1]->changeTime = 900;
    show.program.BGActive.AddLast(nullptr);
    show.program.BGActive.AddLast(nullptr);  // two backgrounds already active: none is brought in
    UnloadSet(show);
    EXPECT_EQ(show.choreography.positionMode, 100);
    EXPECT_EQ(ChangeTimes(), (std::vector<std::int32_t>{0, 0, 0}));
    for (const auto& picture : pictures) EXPECT_EQ(picture->atDestination, 1);
    EXPECT_FALSE(TransitionCameIn());
}

TEST_F(UnloadSetTest, WaitsWhileAPictureIsTouchedOrNoSetIsOnShow) {
    // A touched picture holds the unload; then, untouched but with no set on show, it still waits.
    show.choreography.ActiveElement = pictures[0];
    UnloadSet(show);
    EXPECT_EQ(show.loop.phase, 0);
    EXPECT_EQ(ChangeTimes(), (std::vector<std::int32_t>{0, 0, 0}));
    show.choreography.ActiveElement = nullptr;
    const auto set = show.sets.ActiveImageSet;
    show.sets.ActiveImageSet = nullptr;
    UnloadSet(show);
    EXPECT_EQ(show.loop.phase, 0);
    show.sets.ActiveImageSet = set;
    UnloadSet(show);  // the touch has ended: now it acts
    EXPECT_EQ(show.loop.phase, 1);
}

}  // namespace
}  // namespace korvelle_test
