/*
 * Tests for TImageSet covering several steps: reading a set file and joining the program's set
 * list, taking pools from the pool cache, and admitting backgrounds and pictures into a
 * video-memory budget. They also cover showing the set, counting its time down, switching to a
 * next set, and trimming it to a cap. The fixture makes elements with chosen vramsize values, so
 * budgets can be traced in whole mebibytes. It also fills the pool cache as loaded folders would,
 * and frees those pooled elements before the scene is torn down. Most tests follow the order Init
 * or hand-filled lists, then PrepPictures or LoadSet, then Free.
 */
#include "show/choreography/image_set.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "korvelle/sharedfunctions.h"
#include "show/choreography/element.h"
#include "show/choreography/background.h"
#include "show/choreography/picture_pool.h"
#include "show/pictures/picture_sprite.h"
#include "support/pictures.h"
#include "support/scratch_folder.h"
#include "support/set_file.h"
#include "support/show_scene.h"

namespace korvelle_test {
namespace {

using korvelle::intobject;
using korvelle::TBGElement;
using korvelle::TElement;
using korvelle::TImageSet;
using korvelle::TPicturePool;

// Kept 64-bit so that products such as 1500 * kMiB are worked out in 64-bit arithmetic rather than
// int.
constexpr std::int64_t kMiB = 1024 * 1024;

class ImageSetTest : public ShowSceneTest {
protected:
    // A fresh set for each test, held by shared_ptr because SetList and ActiveImageSet are
    // compared against it by pointer.
    std::shared_ptr<TImageSet> set = std::make_shared<TImageSet>();

    // Pools already in the pool cache, as loaded folders leave them: three pictures in
    // each picture pool, two backgrounds in each background pool.
    void CachePools(const std::vector<std::string>& pictureNames, const std::vector<std::string>& backgroundNames) {
        // Both lists are walked through pointers, so the kind is told by address: 0 for a picture
        // pool, 1 for a background pool.
        for (const auto* names : {&pictureNames, &backgroundNames}) {
            const int kind = names == &pictureNames ? 0 : 1;
            for (const std::string& name : *names) {
                auto pool = std::make_shared<TPicturePool>();
                pool->name = name;
                pool->background = kind;
                // Every cached element is 1 byte. The background's return value is dropped,
                // because passing the pool's background list as owner is what places it in the
                // pool.
                for (int i = 0; i < (kind == 0 ? 3 : 2); ++i) {
                    if (kind == 0) pool->pictures.AddLast(Element(1));
                    else Background(1, pool->backgrounds);
                }
                show.program.PicturePools.AddLast(pool);
            }
        }
    }

    // Pooled elements are freed here and not by the tests themselves. Backgrounds are first copied
    // into a vector, so the loop walks a snapshot rather than the live owner list.
    void TearDown() override {
        for (const auto& pool : show.program.PicturePools) {
            for (const auto& element : pool->pictures) element->Free();
            const std::vector<std::shared_ptr<TBGElement>> bgs(pool->backgrounds->begin(), pool->backgrounds->end());
            for (const auto& element : bgs) element->Free();
        }
        ShowSceneTest::TearDown();
    }

    // The 4x4 picture only gives the element something to init; vramsize is then overwritten so
    // admission sees exactly the byte count given.
    std::shared_ptr<TElement> Element(std::int64_t bytes) {
        auto element = std::make_shared<TElement>(show);
        element->init(Picture(4, 4), "p");
        element->vramsize = bytes;
        return element;
    }
    std::shared_ptr<TBGElement> Background(std::int64_t bytes, std::shared_ptr<TBGElement::OwnerList> owner = nullptr) {
        auto element = std::make_shared<TBGElement>(show);
        element->Init(Picture(4, 4), owner);
        element->vramsize = bytes;
        return element;
    }
    // Copies a list in order, so EXPECT_EQ can compare both membership and order.
    template <class T>
    static std::vector<std::shared_ptr<T>> Members(const platform::TList<T>& list) {
        return {list.begin(), list.end()};
    }
    static std::vector<int> Shapes(const TImageSet& s) {
        std::vector<int> shapes;
        for (const auto& shape : s.ShapesQue) shapes.push_back(shape->value);
        return shapes;
    }
};

// ---- Reading and loading ---------------------------------------------------------------

TEST_F(ImageSetTest, InitReadsTheFileJoinsTheListAndLoadsUnlessOnDemand) {
    ScratchFolder folder;
    InFolder in(folder.Path());
    folder.Write("Pictures/Trip/keep.txt", "");
    const std::string single = folder.Path("one.jpg");
    WriteSolidPicture(single, 8, 8);
    CachePools({"Trip"}, {"Skies"});
    // Lines are pictures/pools, backgrounds, shapes, duration, next set and a last flag. The
    // shapes line keeps only 3 and 11, so the zeros and the "x" give no shape. A duration of 20
    // becomes 20000.
    WriteSetFile(folder, "Beach", {"Trip, " + single + ", , Trip", "Skies", "0, 3, 0, x, 11", "20", "Night", "0"});

    // Passing the list pointer is what puts the set on SetList.
    set->Init(show, "Sets/Beach.set", &show.program.SetList);
    EXPECT_EQ(show.program.SetList.First(), set);
    EXPECT_EQ(set->name, "Beach");
    EXPECT_EQ(Shapes(*set), (std::vector<int>{3, 11}));
    EXPECT_EQ(set->viewDuration, 20000);
    EXPECT_EQ(set->imagesLoaded, 1);
    // The pool named twice gives its three pictures twice; the single picture is one more.
    EXPECT_EQ(set->sprites.Count(), 7u);
    EXPECT_EQ(set->backgrounds.Count(), 2u);
    EXPECT_EQ(show.program.PicturePools.Count(), 2u);  // the cache answered: no pool was made anew
    // The second argument is the pool kind: Trip is cached as a picture pool, so asking for it as
    // a background pool gives 0.
    EXPECT_EQ(set->IncludesPool("Trip", 0), 1);
    EXPECT_EQ(set->IncludesPool("Trip", 1), 0);
    EXPECT_EQ(set->IncludesPool("Skies", 1), 1);
    EXPECT_EQ(set->UsingPool(*show.program.PicturePools.First()), 1);

    // With loading on demand, Init still reads the file and joins the list but leaves the pictures
    // unloaded.
    show.settings.loadOnDemand = 1;
    auto later = std::make_shared<TImageSet>();
    later->Init(show, "Sets/Beach.set", &show.program.SetList);
    EXPECT_EQ(show.program.SetList.Last(), later);
    EXPECT_EQ(later->imagesLoaded, 0);
    EXPECT_TRUE(later->sprites.Empty());

    // A file that cannot be read leaves the name empty and the list unchanged, still at two sets.
    auto missing = std::make_shared<TImageSet>();
    missing->Init(show, "Sets/None.set", &show.program.SetList);
    EXPECT_EQ(show.program.SetList.Count(), 2u);
    EXPECT_EQ(missing->name, "");
    set->Free(0);
}

TEST_F(ImageSetTest, TheToolsSetLoadsDetachedFromThePoolCache) {
    ScratchFolder folder;
    InFolder in(folder.Path());
    WriteSetFile(folder, "Tools", {"Icons", "Fades", "1"});
    CachePools({"Icons"}, {"Fades"});
    // A null list keeps the tools set off SetList. Afterwards the cache is empty, yet the set
    // keeps 3 pictures and 2 backgrounds.
    show.program.ToolSet->Init(show, "Sets/Tools.set", nullptr);
    EXPECT_TRUE(show.program.PicturePools.Empty());
    EXPECT_EQ(show.program.ToolSet->sprites.Count(), 3u);
    ASSERT_EQ(show.program.ToolSet->backgrounds.Count(), 2u);
    const auto first = show.program.ToolSet->backgrounds.First();
    // The background now hangs on the tools set's own list, not on the pool's.
    EXPECT_EQ(first->parentList.lock().get(), &show.program.ToolSet->backgrounds);
    show.program.ToolSet->Free(1);
    EXPECT_EQ(show.road.TotalSprites, 0);
}

TEST_F(ImageSetTest, EscapeSkipsTheRemainingPicturesButNotTheBackgrounds) {
    ScratchFolder folder;
    InFolder in(folder.Path());
    WriteSolidPicture(folder.Path("a.png"), 8, 8);
    WriteSolidPicture(folder.Path("b.png"), 8, 8);
    WriteSetFile(folder, "S", {"a.png,b.png,Trip", "Skies"});
    CachePools({"Trip"}, {"Skies"});
    // Key 27 is pressed before Init: only a.png loads, b.png and the Trip pool are skipped, and
    // the Skies backgrounds still come in.
    host.input.KeyPressed(27);
    set->Init(show, "Sets/S.set", &show.program.SetList);
    EXPECT_EQ(set->sprites.Count(), 1u);
    EXPECT_EQ(set->backgrounds.Count(), 2u);
    EXPECT_EQ(set->imagesLoaded, 1);
    set->Free(0);
}

TEST_F(ImageSetTest, UnloadPoolsFreesOnlyTheSetsOwnPictures) {
    ScratchFolder folder;
    InFolder in(folder.Path());
    WriteSolidPicture(folder.Path("a.png"), 8, 8);
    WriteSetFile(folder, "S", {"a.png,Trip", "Skies"});
    CachePools({"Trip"}, {"Skies"});
    set->Init(show, "Sets/S.set", &show.program.SetList);
    set->vramsize = 77;
    const int before = show.road.TotalSprites;
    set->UnloadPools();
    // Only the single file's sprite goes away; the three Trip pictures stay with the cached pool.
    EXPECT_EQ(show.road.TotalSprites, before - 1);
    EXPECT_TRUE(set->sprites.Empty() && set->backgrounds.Empty() && set->pictures.Empty());
    EXPECT_EQ(set->imagesLoaded, 0);
    // Unloading leaves vramsize as it was.
    EXPECT_EQ(set->vramsize, 77);
    // Shown again, it reads the single file anew and finds the pool in the cache.
    set->PrepPictures(show);
    EXPECT_EQ(show.road.TotalSprites, before);
    EXPECT_EQ(show.program.PicturePools.Count(), 2u);
    set->Free(0);
}

// The picture road decodes the file itself, whatever its name and size.
TEST_F(ImageSetTest, ASinglePictureOfAnyNameGoesThroughThePictureRoad) {
    ScratchFolder folder;
    InFolder in(folder.Path());
    WriteSolidPicture(folder.Path("tiny.dat"), 16, 8);
    WriteSetFile(folder, "S", {"tiny.dat"});
    set->Init(show, "Sets/S.set", &show.program.SetList);
    ASSERT_EQ(set->sprites.Count(), 1u);
    EXPECT_EQ(set->sprites.First()->sprite->EntityName(), "tiny.dat");
    EXPECT_GT(set->sprites.First()->vramsize, 0);
    auto background = std::make_shared<TBGElement>(show);
    // Init returns 1 once the scaled pixmap is taken.
    EXPECT_EQ(background->Init(korvelle::LoadScaledPixmap(show, "tiny.dat", 4), nullptr), 1);
    EXPECT_FLOAT_EQ(background->sprite->scale_y, 500.0f);
    background->Free();
    set->Free(0);
    EXPECT_EQ(show.road.TotalSprites, 0);
}

// ---- Admission ---------------------------------------------------------------------------

TEST_F(ImageSetTest, BackgroundsTakeAtMostFifteenPercentBeforeThePictures) {
    // 15% of 100 MiB is 15 MiB. b1 takes 10, b2 would reach 20 and is held back, and b3 reaches
    // exactly 15.
    show.settings.VRAMScope = 100 * kMiB;
    const auto b1 = Background(10 * kMiB), b2 = Background(10 * kMiB), b3 = Background(5 * kMiB);
    for (const auto& b : {b1, b2, b3}) set->backgrounds.AddLast(b);
    set->imagesLoaded = 1;
    show.sets.ActiveImageSet = set;
    set->PrepPictures(show);
    // b2 did not fit the 15% but what the pictures left takes it after all.
    EXPECT_EQ(Members(set->backgrounds), (std::vector{b1, b3, b2}));
    EXPECT_TRUE(set->bgpictures.Empty());
    EXPECT_EQ(set->vramsize, 25 * kMiB);
    EXPECT_EQ(b2->parentList.lock().get(), &set->backgrounds);

    // With pictures filling the budget it stays parked.
    set->sprites.AddLast(Element(80 * kMiB));
    // The start order b1, b2, b3 is restored, so this second pass begins as the first did.
    set->backgrounds.Clear();
    for (const auto& b : {b1, b2, b3}) set->backgrounds.AddLast(b);
    set->PrepPictures(show);
    EXPECT_EQ(Members(set->backgrounds), (std::vector{b1, b3}));
    EXPECT_EQ(Members(set->bgpictures), (std::vector{b2}));
    EXPECT_EQ(set->vramsize, 95 * kMiB);
    set->UnloadSetData();
    b2->Free();
}

TEST_F(ImageSetTest, PicturesFillWhatIsLeftAndEnterOneAfterAnother) {
    show.settings.VRAMScope = 70 * kMiB;
    // The reserve comes off the scope: 70 - 6 leaves 64 MiB to spend.
    show.settings.reservedVram = 6 * kMiB;  // 64 MiB free
    const auto bg = Background(8 * kMiB);
    set->backgrounds.AddLast(bg);
    std::vector<std::shared_ptr<TElement>> all;
    for (int i = 0; i < 20; ++i) {
        all.push_back(Element(4 * kMiB));
        set->sprites.AddLast(all.back());
    }
    set->imagesLoaded = 1;
    show.sets.ActiveImageSet = set;
    set->PrepPictures(show);
    EXPECT_EQ(Members(set->backgrounds), (std::vector{bg}));
    // After the 8 MiB background, 56 MiB remain; 56 / 4 admits 14 pictures and parks the other 6.
    EXPECT_EQ(set->sprites.Count(), 14u);
    EXPECT_EQ(set->pictures.Count(), 6u);
    EXPECT_EQ(set->vramsize, 64 * kMiB);
    EXPECT_NEAR(set->displayRadius, 4.4563f, 1e-4f);
    for (int i = 0; i < 14; ++i) {
        // Entries come on 250 ms apart, starting at 1250: picture 0 at 1250, picture 13 at 4500.
        EXPECT_EQ(all[i]->changeTime, (i + 5) * 250) << i;
        EXPECT_EQ(all[i]->destination->GetParent(), show.scene.Camera);
        EXPECT_NEAR(all[i]->destination->EntityX(0), 4.0f, 1e-4f);
        EXPECT_NEAR(all[i]->destination->EntityY(0), -2.0f, 1e-4f);
        EXPECT_NEAR(all[i]->destination->EntityZ(0), -2.0f, 1e-4f);
    }
    // A parked picture gets no change time.
    EXPECT_EQ(all[14]->changeTime, 0);
    set->Free(1);
}

TEST_F(ImageSetTest, AChildIsNeverAdmittedAndLeavesAGapInTheEntries) {
    show.settings.VRAMScope = 100 * kMiB;
    const auto a = Element(kMiB), child = Element(kMiB), b = Element(kMiB);
    // The flag alone keeps this element out, even though its 1 MiB would fit.
    child->isChild = 1;
    for (const auto& e : {a, child, b}) set->sprites.AddLast(e);
    set->imagesLoaded = 1;
    show.sets.ActiveImageSet = set;
    set->PrepPictures(show);
    EXPECT_EQ(Members(set->sprites), (std::vector{a, b}));
    EXPECT_EQ(Members(set->pictures), (std::vector{child}));
    EXPECT_EQ(set->vramsize, 2 * kMiB);
    // b is the third entry, so by the spacing seen above it gets (2 + 5) * 250 = 1750; the child's
    // slot is skipped, not closed up.
    EXPECT_EQ(b->changeTime, 1750);
    // Shown again without shuffling, the parked stay parked.
    set->PrepPictures(show);
    EXPECT_EQ(Members(set->pictures), (std::vector{child}));
    set->Free(1);
}

TEST_F(ImageSetTest, NoFreeBudgetAdmitsNothing) {
    show.settings.VRAMScope = 10 * kMiB;
    // The reserve equals the scope, so the free budget is 0 and even 1-byte elements are refused.
    show.settings.reservedVram = 10 * kMiB;
    const auto e = Element(1);
    const auto bg = Background(1);
    set->sprites.AddLast(e);
    set->backgrounds.AddLast(bg);
    set->imagesLoaded = 1;
    show.sets.ActiveImageSet = set;
    set->PrepPictures(show);
    EXPECT_TRUE(set->sprites.Empty());
    EXPECT_TRUE(set->backgrounds.Empty());
    EXPECT_FLOAT_EQ(set->displayRadius, 0.0f);
    set->Free(1);
}

TEST_F(ImageSetTest, SumsAboveTwoGibibytesDoNotWrap) {
    show.settings.VRAMScope = 8192 * kMiB;
    // Three pictures of 1500 MiB make 4500 MiB, 4718592000 bytes, which is above the largest
    // 32-bit signed value.
    for (int i = 0; i < 3; ++i) set->sprites.AddLast(Element(1500 * kMiB));
    set->imagesLoaded = 1;
    show.sets.ActiveImageSet = set;
    set->PrepPictures(show);
    EXPECT_EQ(set->sprites.Count(), 3u);
    EXPECT_EQ(set->vramsize, 4500 * kMiB);
    set->Free(1);
}

// ---- Showing -----------------------------------------------------------------------------

TEST_F(ImageSetTest, LoadSetHidesTheOldSetAndStartsTheRigFurtherBackForParkedPictures) {
    show.settings.VRAMScope = 100 * kMiB;
    auto old = std::make_shared<TImageSet>();
    const auto oldPicture = Element(1);
    const auto oldParent = Element(1);
    // Only a visible picture of the old set can show the hiding below.
    oldPicture->sprite->ShowEntity();
    oldPicture->parentElement = oldParent;
    old->sprites.AddLast(oldPicture);
    show.sets.ActiveImageSet = old;
    set->name = "Beach";
    set->imagesLoaded = 1;
    set->ShapesQue.AddLast(intobject::NewValue(2));
    set->viewDuration = 3000;
    // Three parked pictures and nothing admitted; with these, the camera pivot is expected to
    // start at z = -5.
    for (int i = 0; i < 3; ++i) set->pictures.AddLast(Element(1));
    const auto lines = LoggedBy([&] { set->LoadSet(show); });
    EXPECT_EQ(lines.front(), "Loading set display for: Beach");
    EXPECT_EQ(lines.back(), " - Set Load Complete");
    EXPECT_EQ(oldPicture->sprite->Hidden(), 1);
    EXPECT_TRUE(oldPicture->parentElement.expired());  // hidden pictures hang on nothing
    EXPECT_EQ(show.sets.ActiveImageSet, set);
    EXPECT_EQ(show.loop.phase, 0);
    // The view mode is taken from the first value in ShapesQue, here 2, and timeLeft from
    // viewDuration.
    EXPECT_EQ(set->viewMode, 2);
    EXPECT_EQ(set->timeLeft, 3000);
    EXPECT_TRUE(set->StepShapes.Empty());
    EXPECT_FLOAT_EQ(show.scene.CameraPivot->EntityZ(0), -5.0f);
    // The last frame time is set 16 ms before the host's current time.
    EXPECT_EQ(show.loop.lastFrame, host.MilliSecs() - 16);
    set->Free(1);
    old->Free(1);
    oldParent->Free();
}

// A set comes on with its own first background, not the tools set's transition one.
TEST_F(ImageSetTest, LoadSetStartsWithTheSetsOwnBackground) {
    show.settings.VRAMScope = 100 * kMiB;
    const auto transition = Background(1);
    // This background is put in the tools set so that the check below proves LoadSet does not pick
    // it.
    show.program.ToolSet->backgrounds.AddLast(transition);
    set->imagesLoaded = 1;
    const auto own = Background(1);
    set->backgrounds.AddLast(own);
    set->LoadSet(show);
    EXPECT_EQ(Members(show.program.BGActive), (std::vector<std::shared_ptr<TBGElement>>{own}));
    // Only the set's own background is active, with fadeDirection 1.
    EXPECT_EQ(own->fadeDirection, 1);
    set->Free(1);
    transition->Free();
}

// A shuffled set puts the pictures it parked at its last showing back among those to be
// admitted: with room now, each comes on.
TEST_F(ImageSetTest, AShuffledSetTriesItsParkedPicturesAgain) {
    // A 2 MiB scope admits two of the three 1 MiB pictures and parks the third.
    show.settings.VRAMScope = 2 * kMiB;
    set->randomize = 1;
    set->imagesLoaded = 1;
    for (int i = 0; i < 3; ++i) set->sprites.AddLast(Element(kMiB));
    show.sets.ActiveImageSet = set;
    set->PrepPictures(show);
    ASSERT_EQ(set->sprites.Count(), 2u);
    ASSERT_EQ(set->pictures.Count(), 1u);
    show.settings.VRAMScope = 100 * kMiB;
    set->PrepPictures(show);
    // With randomize set and the scope raised, the parked picture is offered again and admitted.
    EXPECT_EQ(set->sprites.Count(), 3u);
    EXPECT_TRUE(set->pictures.Empty());
    set->Free(1);
}

TEST_F(ImageSetTest, AnEmptyShapeQueueShowsTheFirstShape) {
    set->viewDuration = 4000;
    show.sets.ActiveImageSet = set;
    set->AdvanceShape(show);
    // With ShapesQue empty, viewMode falls back to 1.
    EXPECT_EQ(set->viewMode, 1);
    EXPECT_EQ(set->timeLeft, 4000);
}

TEST_F(ImageSetTest, AdvanceTimeCountsDownOnlyATimedSetOnShow) {
    show.sets.ActiveImageSet = set;  // when its time is up, it starts leaving
    set->timeLeft = 100;
    // viewDuration is 0 here, so the set is not timed and nothing counts down.
    set->AdvanceTime(show, 50);
    EXPECT_EQ(set->timeLeft, 100);  // not timed
    set->viewDuration = 1000;
    show.loop.phase = 1;
    set->AdvanceTime(show, 50);
    EXPECT_EQ(set->timeLeft, 100);  // loading or leaving
    show.loop.phase = 0;
    // 100 - 60 leaves 40, so the set stays on show.
    set->AdvanceTime(show, 60);
    EXPECT_EQ(show.loop.phase, 0);
    // 40 - 40 reaches 0: phase becomes 1 and positionMode 100, which starts the set leaving.
    set->AdvanceTime(show, 40);
    EXPECT_EQ(show.loop.phase, 1);
    EXPECT_EQ(show.choreography.positionMode, 100);
    show.loop.phase = 0;
    // Subtracting 100 from a value 10 above INT32_MIN must neither wrap to a large positive time
    // nor keep the set on show.
    set->timeLeft = std::numeric_limits<std::int32_t>::min() + 10;
    set->AdvanceTime(show, 100);
    EXPECT_LT(set->timeLeft, 0);  // held, never wrapped round to a full time
    EXPECT_EQ(show.loop.phase, 1);
}

TEST_F(ImageSetTest, SwitchToNextSetDrawsOneNameOnce) {
    auto night = std::make_shared<TImageSet>();
    night->name = "Night";
    night->imagesLoaded = 1;
    show.program.SetList.AddLast(night);
    // The length of 10 keeps the embedded NUL, so the string holds two names, Night and Gone. Only
    // Night is on SetList.
    set->nextSet = std::string("Night\0Gone", 10);
    int loaded = 0;
    LoggedBy([&] {
        for (int i = 0; i < 200; ++i) loaded += set->SwitchToNextSet(show);
    });
    // Over 200 calls, roughly half are expected to draw Night and load it; the bounds 60 and 140
    // leave room for chance.
    EXPECT_GT(loaded, 60);
    EXPECT_LT(loaded, 140);
    EXPECT_EQ(show.sets.ActiveImageSet, night);
    set->nextSet = "";
    // With no next set named, the call loads nothing and returns 0.
    EXPECT_EQ(set->SwitchToNextSet(show), 0);
}

TEST_F(ImageSetTest, TrimToVramDropsBackgroundsToTwoThenPicturesThenTheRest) {
    show.program.ToolSet->name = "Tools";
    std::vector<std::shared_ptr<TBGElement>> bgs;
    for (int i = 0; i < 5; ++i) {
        bgs.push_back(Background(kMiB));
        show.program.ToolSet->backgrounds.AddLast(bgs.back());
    }
    // Nine elements of 1 MiB each, against a 3 MiB cap.
    for (int i = 0; i < 4; ++i) show.program.ToolSet->sprites.AddLast(Element(kMiB));
    const auto lines = LoggedBy([&] { show.program.ToolSet->TrimToVram(show, 3 * kMiB); });
    // Backgrounds go first, 5 down to 2, which removes 3. That leaves 2 + 4 = 6 MiB, so 3 pictures
    // go to reach 3 MiB: 6 elements trimmed in all.
    EXPECT_EQ(lines, std::vector<std::string>{"Trimmed 6 elements from Tools For vramcap 3.00000000mb"});
    EXPECT_EQ(Members(show.program.ToolSet->backgrounds), (std::vector{bgs[0], bgs[1]}));
    EXPECT_EQ(show.program.ToolSet->sprites.Count(), 1u);
    EXPECT_EQ(show.program.ToolSet->vramsize, 3 * kMiB);
    // A trimmed background is freed, not only unlinked, so its sprite is gone.
    EXPECT_EQ(bgs[4]->sprite, nullptr);

    // 3 MiB is already under 16 MiB, so nothing is trimmed and nothing is logged.
    EXPECT_TRUE(LoggedBy([&] { show.program.ToolSet->TrimToVram(show, 16 * kMiB); }).empty());
    show.program.ToolSet->vramsize = 0;
    // Even with vramsize at 0, a negative cap empties both lists.
    LoggedBy([&] { show.program.ToolSet->TrimToVram(show, -1); });
    EXPECT_TRUE(show.program.ToolSet->sprites.Empty() && show.program.ToolSet->backgrounds.Empty());
    EXPECT_EQ(show.road.TotalSprites, 0);
}

}  // namespace
}  // namespace korvelle_test
