#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "picture_load_fixture.h"
#include "show/choreography/element.h"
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

TEST_F(PoolGLTest, APoolStopsAtTheSpriteTargetAndSaysHowManyItLeftOut) {
    struct Case {
        std::int32_t target;
        std::int32_t spritesBefore;  // held by the show before the pool loads
        std::int32_t kind;
        std::size_t taken;
        std::vector<std::string> said;  // the pool's lines after its load
    };
    const std::vector<Case> cases{
        {0, 0, 0, 5, {}},
        {10, 0, 0, 5, {}},
        {3, 0, 0, 3, {"Pool Big stopped at the sprite target of 3: 2 pictures left out"}},
        {4, 2, 1, 2, {"Pool Big stopped at the sprite target of 4: 3 pictures left out"}},
        {2, 2, 0, 0, {"Pool Big stopped at the sprite target of 2: 5 pictures left out", "Pool Big is empty"}},
    };
    WritePool("Big", {"1.bmp", "2.bmp", "sub/3.bmp", "sub/4.bmp", "5.bmp"});
    for (const Case& c : cases) {
        state.settings.TargetSprites = c.target;
        state.road.TotalSprites = c.spritesBefore;
        const std::size_t logged = Messages().size();
        korvelle::TPicturePool pool;
        pool.init(state, "Big", -1, c.kind);
        EXPECT_EQ(pool.ElementCount(), c.taken) << c.target;
        EXPECT_EQ(state.road.TotalSprites, c.spritesBefore + static_cast<std::int32_t>(c.taken)) << c.target;
        const auto messages = Messages();
        std::vector<std::string> said;
        for (std::size_t at = logged; at < messages.size(); ++at)
            if (messages[at].starts_with("Pool Big")) said.push_back(messages[at]);
        EXPECT_EQ(said, c.said) << c.target;
        pool.Free(state);
    }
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
