/*
 * These tests run LoadElements and LoadBackgrounds against real picture files on the picture-load
 * fixture. Those functions read a folder tree into lists of sprite-backed elements. host.onPresent
 * runs whenever the loader presents a frame, so tests use it to press keys mid-load or to sample
 * state between pictures. Every element a test loads is freed at its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/keycodes.h"
#include "show/choreography/element.h"
#include "picture_load_fixture.h"
#include "show/setup/background.h"
#include "show/setup/folder_loaders.h"
#include "show/setup/picture_pool.h"

namespace korvelle_test {
namespace {

using FolderLoaderGLTest = PictureLoadTest;

// Collects each element's sprite name in list order, so a test can check both which pictures
// loaded and in what order.
std::vector<std::string> Names(const korvelle::ElementList& list) {
    std::vector<std::string> names;
    for (const auto& element : list) names.push_back(element->sprite->EntityName());
    return names;
}

// Frees every element in the list.
void FreeAll(korvelle::ElementList& list) {
    for (const auto& element : list) element->Free();
}

// The tree holds pictures at several depths, including inside a folder named like a picture. It
// also holds a file of exactly 2048 bytes, a text file and a link back to the top.
TEST_F(FolderLoaderGLTest, TakesUsablePicturesOfTheWholeTreeInListingOrderAndEndsAtALinkLoop) {
    const std::string top = folder.Path("Pictures/Trip");
    WriteBmp40x30(top + "/a.bmp");
    WriteBmp40x30(top + "/Folder.jpg/c.bmp");
    WriteBmp40x30(top + "/sub/b.bmp");
    WriteBmp40x30(top + "/sub/deeper/a.bmp");
    folder.Write("Pictures/Trip/small.png", std::string(2048, 'x'));
    folder.Write("Pictures/Trip/notes.txt", std::string(4000, 'x'));
    std::filesystem::create_directory_symlink(top, top + "/sub/back");
    const auto size = std::filesystem::file_size(top + "/a.bmp");
    // The BMPs must be larger than small.png so that only file content or size, not chance,
    // decides which ones are skipped.
    ASSERT_GT(size, 2048u);

    const auto list = korvelle::LoadElements(state, top, nullptr, 4);
    EXPECT_EQ(Names(*list), (std::vector<std::string>{"c.bmp", "a.bmp", "b.bmp", "a.bmp"}));
    // lastLoadedSize adds up the file bytes of each picture taken, here four BMPs. Each 40x30
    // picture takes 64*32*4 bytes of video memory, which is each side rounded up to a power of two
    // at four bytes a pixel.
    EXPECT_EQ(state.lastLoadedSize, static_cast<std::int64_t>(4 * size));
    EXPECT_EQ(state.TotalSprites, 4);
    EXPECT_EQ(korvelle::SpriteListVramSize(*list), 4 * 64 * 32 * 4);
    FreeAll(*list);
}

TEST_F(FolderLoaderGLTest, EscapeEndsOnlyTheFolderLevelBeingRead) {
    const std::string top = folder.Path("top");
    WriteBmp40x30(top + "/a/1.bmp");
    WriteBmp40x30(top + "/a/2.bmp");
    WriteBmp40x30(top + "/a/3.bmp");
    WriteBmp40x30(top + "/b.bmp");
    WriteBmp40x30(top + "/c.bmp");
    host.input.KeyPressed(platform::key::Escape);  // forgotten when the load starts
    // The first present follows the first picture of a/, and the press made then ends a/ after
    // 1.bmp.
    host.onPresent = [&] {
        if (host.presents == 1) host.input.KeyPressed(platform::key::Escape);
    };
    const auto list = korvelle::LoadElements(state, top, nullptr, 4);
    // The press during the first picture of a/ ends a/; the top level goes on.
    EXPECT_EQ(Names(*list), (std::vector<std::string>{"1.bmp", "b.bmp", "c.bmp"}));
    FreeAll(*list);
}

// lastLoadedSize starts at 77 so the test can show it is reset to 0. tiny.jpg and huge.png both
// yield nothing, and no frame is presented.
TEST_F(FolderLoaderGLTest, AMissingOrEmptyFolderGivesAnEmptyListAndDrawsNothing) {
    state.lastLoadedSize = 77;
    EXPECT_TRUE(korvelle::LoadElements(state, folder.Path("none"), nullptr, 4)->Empty());
    folder.Write("empty/tiny.jpg", std::string(2048, 'x'));
    folder.Write("empty/huge.png", std::string(10485760, 'x'));
    EXPECT_TRUE(korvelle::LoadElements(state, folder.Path("empty"), nullptr, 4)->Empty());
    EXPECT_EQ(state.lastLoadedSize, 0);
    EXPECT_EQ(host.presents, 0);
}

TEST_F(FolderLoaderGLTest, WhileThePointerPeriodLastsEachPictureProlongsIt) {
    WriteBmp40x30(folder.Path("bg/a.bmp"));
    WriteBmp40x30(folder.Path("bg/b.bmp"));
    // The pointer period starts 120 s ahead. After two backgrounds load, the assertions below
    // require between 0 and 15 s to remain.
    state.mouseHideTime = korvelle::ClockAfter(host.MilliSecs(), 120000);
    const auto list = korvelle::LoadBackgrounds(state, folder.Path("bg"), nullptr, 4);
    EXPECT_EQ(list->Count(), 2u);
    // Each background leaves the list as it is freed.
    while (!list->Empty()) list->First()->Free();
    const std::int32_t left = platform::TimeDiff(state.mouseHideTime, host.MilliSecs());
    EXPECT_GT(left, 0);
    EXPECT_LE(left, 15000);
}

// The top folder loads at the quality asked for, the folders under it at the show's
// texture-quality setting.
TEST_F(FolderLoaderGLTest, SubFoldersLoadAtTheTextureQualitySetting) {
    const std::string top = folder.Path("top");
    // Colours vary with position so the 200x150 BMPs hold real picture content.
    const auto pixel = [](int x, int y) { return Rgba{std::uint8_t(x), std::uint8_t(y), 90, 255}; };
    for (const std::string& name : {top + "/a.bmp", top + "/sub/b.bmp"}) {
        std::filesystem::create_directories(std::filesystem::path(name).parent_path());
        WriteBytes(name, EncodePicture(FIF_BMP, 200, 150, false, pixel));
    }
    state.textureQuality = 2;  // up to 256 a side
    const auto list = korvelle::LoadElements(state, top, nullptr, 0);  // up to 64 a side
    ASSERT_EQ(Names(*list), (std::vector<std::string>{"a.bmp", "b.bmp"}));
    // The 200x150 top picture fits 64 a side, costing 64*64*4 bytes, while the sub-folder picture
    // fits 256 a side.
    EXPECT_EQ(list->First()->vramsize, 64 * 64 * 4);
    EXPECT_EQ(list->Last()->vramsize, 256 * 256 * 4);
    FreeAll(*list);
}

// Loading on demand, the loader evicts pools to make room for the folder's pictures
// before it loads them.
TEST_F(FolderLoaderGLTest, LoadingOnDemandMakesRoomBeforeLoading) {
    // Pool A is loaded first with 2 sprites and the target is 3, so B's 2 pictures do not fit
    // unless A is evicted. MemAllocLimit is set to the maximum so the sprite count is the only
    // limit.
    WriteBmp40x30(folder.Path("Pictures/A/1.bmp"));
    WriteBmp40x30(folder.Path("Pictures/A/2.bmp"));
    WriteBmp40x30(folder.Path("Pictures/B/1.bmp"));
    WriteBmp40x30(folder.Path("Pictures/B/2.bmp"));
    state.loadOnDemand = 1;
    state.TargetSprites = 3;
    state.MemAllocLimit = INT64_MAX;
    korvelle::GetPool(state, "A", -1, 0);
    ASSERT_EQ(state.TotalSprites, 2);
    int mostSprites = 0;
    // Sampling at each present catches the highest sprite count during the load; staying at most 2
    // shows A was evicted before any of B's pictures loaded.
    host.onPresent = [&] { mostSprites = std::max(mostSprites, state.TotalSprites); };
    const auto list = korvelle::LoadElements(state, "Pictures/B", nullptr, 4);
    EXPECT_EQ(list->Count(), 2u);
    EXPECT_TRUE(state.PicturePools.Empty());
    EXPECT_EQ(state.TotalSprites, 2);
    EXPECT_LE(mostSprites, 2);
    FreeAll(*list);
    // Any pools left over are freed and cleared so no sprites remain counted after the test.
    for (const auto& pool : state.PicturePools) pool->Free(state);
    state.PicturePools.Clear();
}

}  // namespace
}  // namespace korvelle_test
