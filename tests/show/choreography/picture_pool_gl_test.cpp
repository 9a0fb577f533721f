#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "picture_load_fixture.h"
#include "show/choreography/element.h"
#include "show/choreography/folder_loaders.h"
#include "show/choreography/image_set.h"
#include "show/choreography/picture_pool.h"

namespace korvelle_test {
namespace {

class PoolGLTest : public PictureLoadTest {
protected:
    void TearDown() override {
        for (const auto& pool : state.program.PicturePools) pool->Free(state);
        state.program.PicturePools.Clear();
        PictureLoadTest::TearDown();
    }

    void WritePool(const std::string& name, const std::vector<std::string>& pictures) {
        for (const auto& picture : pictures) WriteBmp40x30(folder.Path("Pictures/" + name + "/" + picture));
    }
    // A pool of `count` copies of one small picture, "0.bmp", "1.bmp", ...: encoded once, so
    // thousands are written quickly.
    void WriteCopies(const std::string& name, int count) {
        const std::string first = folder.Path("Pictures/" + name + "/0.bmp");
        WriteBmp40x30(first);
        for (int i = 1; i < count; ++i)
            std::filesystem::copy_file(first, folder.Path("Pictures/" + name + "/" + std::to_string(i) + ".bmp"));
    }
    // The lines the pools said (those starting "Pool ") from the log's line `from` on.
    std::vector<std::string> PoolLinesFrom(std::size_t from) const {
        const auto messages = Messages();
        std::vector<std::string> said;
        for (std::size_t at = from; at < messages.size(); ++at)
            if (messages[at].starts_with("Pool ")) said.push_back(messages[at]);
        return said;
    }
    // A set whose picture entries name these pools.
    std::shared_ptr<korvelle::TImageSet> SetNaming(const std::string& entries) {
        auto set = std::make_shared<korvelle::TImageSet>();
        set->picturePath = entries;
        return set;
    }
};

TEST_F(PoolGLTest, PoolsAreSharedByNameAndKindWhateverTheQuality) {
    WritePool("Trip", {"a.bmp", "b.bmp"});
    const auto pictures = korvelle::GetPool(state, "Trip", -1, 0);
    EXPECT_EQ(korvelle::GetPool(state, "Trip", 4, 0), pictures);
    const auto backgrounds = korvelle::GetPool(state, "Trip", 4, 1);
    EXPECT_NE(backgrounds, pictures);
    EXPECT_EQ(pictures->pictures.Count(), 2u);
    EXPECT_EQ(backgrounds->backgrounds->Count(), 2u);
    EXPECT_EQ(state.program.PicturePools.Count(), 2u);
    EXPECT_EQ(state.road.TotalSprites, 4);
    EXPECT_GT(pictures->cumulativeFileSize, 2 * 2048.0);
    EXPECT_EQ(backgrounds->cumulativeFileSize, pictures->cumulativeFileSize);
    EXPECT_DOUBLE_EQ(static_cast<double>(state.road.totalLoadedSize), 2 * pictures->cumulativeFileSize);
    EXPECT_TRUE(Logged("Loading pool: Trip     bg: 0"));
    EXPECT_TRUE(Logged("Loading pool: Trip     bg: 1"));

    pictures->Free(state);
    EXPECT_EQ(state.road.TotalSprites, 2);
    EXPECT_DOUBLE_EQ(static_cast<double>(state.road.totalLoadedSize), backgrounds->cumulativeFileSize);
    EXPECT_FALSE(pictures->pictureLinkList);
    EXPECT_TRUE(Logged("Freeing pool: Trip     bg: 0"));
}

TEST_F(PoolGLTest, AnEmptyPoolIsSaidAndStaysCached) {
    const auto pool = korvelle::GetPool(state, "Nothing", -1, 0);
    EXPECT_EQ(pool->ElementCount(), 0u);
    EXPECT_TRUE(pool->pictureLinkList);
    EXPECT_TRUE(Logged("Pool Nothing is empty"));
    EXPECT_EQ(korvelle::GetPool(state, "Nothing", -1, 0), pool);
}

// The target bounds each pool's own pictures, so that one pool larger than memory cannot
// take the machine; what menus, the tools set and other pools hold never leaves a pool
// empty, not even when they hold the standing target of 1000 or more.
TEST_F(PoolGLTest, APoolStopsAtTheSpriteTargetOfItsOwnPicturesAndSaysHowManyItLeftOut) {
    struct Case {
        const char* pool;
        std::int32_t target;
        std::int32_t spritesBefore;  // held by the show before the pool loads
        std::int32_t kind;
        std::size_t taken;
        std::vector<std::string> said;  // the pool's lines after its load
    };
    const std::vector<Case> cases{
        {"Big", 0, 0, 0, 5, {}},
        {"Big", 10, 0, 0, 5, {}},
        {"Big", 3, 0, 0, 3, {"Pool Big stopped at the sprite target of 3: 2 pictures left out"}},
        {"Big", 4, 2, 1, 4, {"Pool Big stopped at the sprite target of 4: 1 pictures left out"}},
        {"Big", 2, 2, 0, 2, {"Pool Big stopped at the sprite target of 2: 3 pictures left out"}},
        {"Big", 20, 25, 0, 5, {}},
        {"Big", 1000, 1000, 0, 5, {}},
        {"Big", 1000, 1500, 1, 5, {}},
        {"Huge", 40, 0, 0, 40, {"Pool Huge stopped at the sprite target of 40: 2460 pictures left out"}},
        {"Huge", 40, 1000, 1, 40, {"Pool Huge stopped at the sprite target of 40: 2460 pictures left out"}},
    };
    WritePool("Big", {"1.bmp", "2.bmp", "sub/3.bmp", "sub/4.bmp", "5.bmp"});
    WriteCopies("Huge", 2500);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pool) + " at target " + std::to_string(c.target) + " after " +
                     std::to_string(c.spritesBefore) + " sprites, kind " + std::to_string(c.kind));
        state.settings.TargetSprites = c.target;
        state.road.TotalSprites = c.spritesBefore;
        const std::size_t logged = Messages().size();
        korvelle::TPicturePool pool;
        pool.init(state, c.pool, -1, c.kind);
        EXPECT_EQ(pool.ElementCount(), c.taken);
        EXPECT_EQ(state.road.TotalSprites, c.spritesBefore + static_cast<std::int32_t>(c.taken));
        EXPECT_EQ(PoolLinesFrom(logged), c.said);
        pool.Free(state);
    }
}

// A set of 30 photos and a pool of skies, with a target of 20 and every set loaded at the
// start: the photos stop at 20, and the skies, loaded after them, still come.
TEST_F(PoolGLTest, APoolLoadedAfterOneThatReachedTheTargetStillGetsItsPictures) {
    WriteCopies("Photos", 30);
    WritePool("Skies", {"dawn.bmp", "dusk.bmp"});
    state.settings.loadOnDemand = 0;
    state.settings.TargetSprites = 20;
    auto set = SetNaming(std::string("Photos") + '\0');
    set->backgroundPath = std::string("Skies") + '\0';
    const std::size_t logged = Messages().size();
    set->LoadPools(state, korvelle::kSharePools);
    EXPECT_EQ(set->sprites.Count(), 20u);
    EXPECT_EQ(set->backgrounds.Count(), 2u);
    EXPECT_EQ(PoolLinesFrom(logged),
              (std::vector<std::string>{"Pool Photos stopped at the sprite target of 20: 10 pictures left out"}));
    set->Free(0);
}

// Menus of 25 pictures over a target of 20, loading on demand: the show stays over the
// target, so showing one set evicts the other's pool as ever, and each set reads its pool
// again when it comes back; but every showing has its pictures, and no set comes on empty
// to leave at once and be read again.
TEST_F(PoolGLTest, MenusOverTheTargetLeaveNoSetEmptyWhileLoadingOnDemand) {
    const std::string menu = folder.Path("Menus/Main");
    for (int i = 0; i < 25; ++i) WriteBmp40x30(menu + "/" + std::to_string(i) + ".bmp");
    WritePool("A", {"1.bmp", "2.bmp", "3.bmp"});
    WritePool("B", {"1.bmp", "2.bmp", "3.bmp"});
    state.settings.loadOnDemand = 1;
    state.settings.TargetSprites = 20;
    state.settings.MemAllocLimit = INT64_MAX;
    state.settings.VRAMScope = std::int64_t{1} << 30;
    const auto menuPictures = korvelle::LoadElements(state, menu, nullptr, 4);
    ASSERT_EQ(state.road.TotalSprites, 25);
    const std::vector<std::shared_ptr<korvelle::TImageSet>> sets{SetNaming(std::string("A") + '\0'),
                                                                SetNaming(std::string("B") + '\0')};
    for (const auto& set : sets) state.program.SetList.AddLast(set);

    const std::size_t logged = Messages().size();
    std::vector<std::size_t> shown;
    for (int showing = 0; showing < 4; ++showing) {
        const auto& set = sets[static_cast<std::size_t>(showing) % sets.size()];
        state.sets.ActiveImageSet = set;  // as LoadSet makes it the set on show before preparing it
        set->PrepPictures(state);
        shown.push_back(set->sprites.Count());
    }
    EXPECT_EQ(shown, (std::vector<std::size_t>{3, 3, 3, 3}));
    const auto messages = Messages();
    const auto loads = std::count_if(messages.begin() + static_cast<std::ptrdiff_t>(logged), messages.end(),
                                     [](const std::string& line) { return line.starts_with("Loading pool: "); });
    EXPECT_EQ(loads, 4);
    EXPECT_TRUE(PoolLinesFrom(logged).empty());

    for (const auto& set : sets) set->Free(0);
    for (const auto& element : *menuPictures) element->Free();
}

TEST_F(PoolGLTest, TheLinksFileMakesChildrenOfAPicturePool) {
    WritePool("Trip", {"a.bmp", "b.bmp", "c.bmp"});
    folder.Write("Pictures/Trip/links.kvr", "a.bmp\r\nb.bmp\r\nb.bmp\r\na.bmp\r\nc.bmp\r\nB.bmp\r\n");
    const auto pool = korvelle::GetPool(state, "Trip", -1, 0);
    std::vector<int> marks;
    for (const auto& element : pool->pictures) marks.push_back(element->isChild);
    EXPECT_EQ(marks, (std::vector<int>{0, 1, 0}));  // b/a would close a cycle, B.bmp is no picture
    EXPECT_EQ(pool->pictures.First()->childElement, *std::next(pool->pictures.begin()));
    EXPECT_EQ(pool->pictureLinkList->Count(), 3u);
}

TEST_F(PoolGLTest, LoadingOnDemandEvictsPoolsNotOnShow) {
    WritePool("A", {"1.bmp", "2.bmp"});
    WritePool("B", {"1.bmp"});
    WritePool("C", {"1.bmp", "2.bmp"});
    state.settings.loadOnDemand = 1;
    state.settings.TargetSprites = 3;
    state.settings.MemAllocLimit = INT64_MAX;
    state.sets.ActiveImageSet = SetNaming(std::string("B") + '\0');
    state.program.SetList.AddLast(state.sets.ActiveImageSet);
    korvelle::GetPool(state, "A", -1, 0);
    korvelle::GetPool(state, "B", -1, 0);
    EXPECT_EQ(state.road.TotalSprites, 3);
    // C's two pictures go over the limit: A goes, B is on show and stays.
    korvelle::GetPool(state, "C", -1, 0);
    std::vector<std::string> cached;
    for (const auto& pool : state.program.PicturePools) cached.push_back(pool->name);
    EXPECT_EQ(cached, (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(state.road.TotalSprites, 3);
    EXPECT_TRUE(Logged("Freeing pool: A     bg: 0"));

    // Only the pool on show is left to evict when the limit shrinks: nothing goes.
    state.settings.TargetSprites = 1;
    state.sets.ActiveImageSet = SetNaming(std::string("B") + '\0' + "C" + '\0');
    korvelle::LimitSprites(state, 0);
    EXPECT_EQ(state.program.PicturePools.Count(), 2u);
}

// With sprites to spare, managed memory over its limit evicts too: every pool not on
// show, since the count stays over while only pictures go.
TEST_F(PoolGLTest, LoadingOnDemandEvictsForManagedMemoryAsWellAsForSprites) {
    WritePool("A", {"1.bmp"});
    WritePool("B", {"1.bmp"});
    WritePool("C", {"1.bmp"});
    state.settings.loadOnDemand = 1;
    state.settings.TargetSprites = 1000;
    state.settings.MemAllocLimit = 64 * 1024 * 1024;
    state.sets.ActiveImageSet = SetNaming(std::string("B") + '\0');
    state.program.SetList.AddLast(state.sets.ActiveImageSet);
    korvelle::GetPool(state, "A", -1, 0);
    korvelle::GetPool(state, "B", -1, 0);
    host.managedBytes = state.settings.MemAllocLimit + 1;
    korvelle::GetPool(state, "C", -1, 0);
    std::vector<std::string> cached;
    for (const auto& pool : state.program.PicturePools) cached.push_back(pool->name);
    EXPECT_EQ(cached, (std::vector<std::string>{"B", "C"}));
    EXPECT_TRUE(Logged("Freeing pool: A     bg: 0"));
}

}  // namespace
}  // namespace korvelle_test
