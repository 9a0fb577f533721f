/*
 * Tests TBGElement, a background picture shown on a sprite hung from the camera. Init builds the
 * hidden sprite and joins the element to its owner list. MakeActive shows the element, puts it on
 * BGActive and moves it to the back of its owner list. Update steps the fade by the loop's tween,
 * holds at 0.99 for five seconds and then asks for the next background. Free releases the sprite
 * and takes the element off every list.
 */
#include "show/choreography/background.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "korvelle/sharedfunctions.h"
#include "show/choreography/image_set.h"
#include "support/show_scene.h"

namespace korvelle_test {
namespace {

using korvelle::TBGElement;
using korvelle::TImageSet;

class BackgroundTest : public ShowSceneTest {
protected:
    // The owner list for every element made here; Init adds each element to it.
    std::shared_ptr<TBGElement::OwnerList> owner = std::make_shared<TBGElement::OwnerList>();

    std::shared_ptr<TBGElement> MakeBackground(int width = 64, int height = 32) {
        auto element = std::make_shared<TBGElement>(show);
        EXPECT_EQ(element->Init(Picture(width, height), owner), 1);
        return element;
    }

    // Frames until the element's fade ends, at most `limit`.
    int FramesUntilSettled(TBGElement& element, int limit = 1000) {
        int frames = 0;
        while (element.fadeDirection != 0 && frames < limit &&
               korvelle::ListContains(show.program.BGActive, element.shared_from_this())) {
            element.Update();
            ++frames;
        }
        return frames;
    }
};

TEST_F(BackgroundTest, InitHangsAHiddenSpriteFillingTheViewsHeightOnTheCamera) {
    const auto element = MakeBackground(64, 32);
    ASSERT_TRUE(element->sprite);
    EXPECT_EQ(element->sprite->GetParent(), show.scene.Camera);
    // Twice as wide as high: 1000 across, 500 above and below the centre.
    EXPECT_FLOAT_EQ(element->sprite->scale_x, 1000.0f);
    EXPECT_FLOAT_EQ(element->sprite->scale_y, 500.0f);
    EXPECT_FLOAT_EQ(element->sprite->EntityZ(0), 250.0f * show.scene.screenScaleMod);
    EXPECT_EQ(element->sprite->Hidden(), 1);
    // Four bytes a pixel: 64 × 32 × 4 = 8192.
    EXPECT_EQ(element->vramsize, 64 * 32 * 4);
    EXPECT_EQ(owner->First(), element);
    EXPECT_EQ(element->parentList.lock(), owner);
    EXPECT_EQ(show.road.TotalSprites, 1);
    EXPECT_TRUE(show.program.BGActive.Empty());
}

TEST_F(BackgroundTest, ATallPictureKeepsItsAspect) {
    const auto element = MakeBackground(16, 64);
    // A 16 by 64 picture is four times taller than wide. The height still spans 500 each way, and
    // the width is a quarter of that, 125.
    EXPECT_FLOAT_EQ(element->sprite->scale_x, 125.0f);
    EXPECT_FLOAT_EQ(element->sprite->scale_y, 500.0f);
}

TEST_F(BackgroundTest, NoSpriteLogsAndJoinsNothing) {
    auto element = std::make_shared<TBGElement>(show);
    std::vector<std::string> lines;
    int made = -1;
    // The log lines written during the call are collected and compared in order.
    lines = LoggedBy([&] { made = element->Init(nullptr, owner); });
    EXPECT_EQ(made, 0);
    EXPECT_EQ(lines, (std::vector<std::string>{"No pixmap to make sprite from", "failed to create bgelement"}));
    EXPECT_TRUE(owner->Empty());
    EXPECT_EQ(show.road.TotalSprites, 0);
}

TEST_F(BackgroundTest, FadesInOnePercentATweenThenHoldsAtNinetyNine) {
    const auto other = MakeBackground();
    const auto element = MakeBackground();
    element->MakeActive();
    EXPECT_EQ(element->sprite->Hidden(), 0);
    EXPECT_EQ(show.program.BGActive.First(), element);
    EXPECT_EQ(owner->Last(), element);  // it moved behind the other
    EXPECT_EQ(owner->First(), other);

    element->Update();
    // At the fixture's tween, each step adds 0.01, so about a hundred frames reach 0.99. A tween
    // of 0.25 later makes each step a quarter as large, so that fade takes at least 400 frames.
    EXPECT_FLOAT_EQ(element->alpha, 0.01f);
    const int frames = 1 + FramesUntilSettled(*element);
    EXPECT_GE(frames, 100);
    EXPECT_LE(frames, 101);
    EXPECT_FLOAT_EQ(element->alpha, 0.99f);
    // The hold ends five seconds after the fade settles, measured from the clock's reading at that
    // moment.
    EXPECT_EQ(element->dieTime, host.MilliSecs() + 5000);

    // A slower tween takes proportionally more frames.
    show.loop.tween = 0.25f;
    element->MakeActive();
    EXPECT_GE(FramesUntilSettled(*element), 400);
}

// The element is the only background of the set on show, so when its hold ends the background
// chosen next is itself. It stays at 0.99 without a new fade, and Update keeps returning 0.
TEST_F(BackgroundTest, HoldsFiveSecondsThenAsksForTheNextBackground) {
    show.sets.ActiveImageSet = std::make_shared<TImageSet>();
    const auto element = MakeBackground();
    show.sets.ActiveImageSet->backgrounds.AddLast(element);
    element->MakeActive();
    FramesUntilSettled(*element);
    // 4999 ms is still inside the hold, so Update returns 1; one more millisecond ends the hold.
    host.clock.Advance(4999);
    EXPECT_EQ(element->Update(), 1);
    host.clock.Advance(1);
    // Still the background of choice: it stays, held, and asks again every frame.
    EXPECT_EQ(element->Update(), 0);
    EXPECT_EQ(element->Update(), 0);
    EXPECT_EQ(element->fadeDirection, 0);
    EXPECT_FLOAT_EQ(element->alpha, 0.99f);
}

TEST_F(BackgroundTest, AHoldAcrossTheClocksWrapLastsFiveSeconds) {
    // Starting 1000 ms below the int32 maximum puts the end of the hold past the clock's wrap.
    // After 4000 ms the hold still runs, and at 5000 ms it ends.
    host.clock.Set(std::numeric_limits<std::int32_t>::max() - 1000);
    const auto element = MakeBackground();
    element->MakeActive();
    FramesUntilSettled(*element);
    host.clock.Advance(4000);
    EXPECT_EQ(element->Update(), 1);
    host.clock.Advance(1000);
    EXPECT_EQ(element->Update(), 0);
}

TEST_F(BackgroundTest, FadesOutToInactiveKeepingTheLastAlphaShown) {
    const auto element = MakeBackground();
    element->MakeActive();
    for (int i = 0; i < 3; ++i) element->Update();
    // After three steps alpha is about 0.03, so a fade-out passes below zero in three or four
    // steps. The brush is left with the last alpha shown, between 0 and 0.011.
    element->fadeDirection = -1;
    int frames = 1;
    while (element->Update() == 1 && frames < 10) ++frames;
    EXPECT_GE(frames, 3);
    EXPECT_LE(frames, 4);
    EXPECT_LT(element->alpha, 0.0f);
    EXPECT_GE(element->sprite->brush->alpha, 0.0f);
    EXPECT_LT(element->sprite->brush->alpha, 0.011f);
    EXPECT_EQ(element->sprite->Hidden(), 1);
    EXPECT_TRUE(show.program.BGActive.Empty());
    EXPECT_EQ(owner->First(), element);
}

// Calling Free a second time changes nothing: the sprite count drops only once, from 1 to 0.
TEST_F(BackgroundTest, FreeGoesOnceAndLeavesEveryList) {
    const auto element = MakeBackground();
    element->MakeActive();
    element->Free();
    element->Free();
    EXPECT_EQ(show.road.TotalSprites, 0);
    EXPECT_FALSE(element->sprite);
    EXPECT_TRUE(owner->Empty());
    EXPECT_TRUE(show.program.BGActive.Empty());
}

}  // namespace
}  // namespace korvelle_test
