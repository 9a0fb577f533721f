#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/decode_budget.h"
#include "platform/gl.h"
#include "platform/keycodes.h"
#include "prismatek/surfaces/surface.h"
#include "prismatek/surfaces/texture.h"
#include "show/choreography/element.h"
#include "picture_load_fixture.h"
#include "show/choreography/background.h"
#include "show/choreography/folder_loaders.h"
#include "show/choreography/image_set.h"
#include "show/choreography/picture_pool.h"
#include "show/pictures/picture_files.h"

namespace korvelle_test {
namespace {

using FolderLoaderGLTest = PictureLoadTest;

std::vector<std::string> Names(const korvelle::ElementList& list) {
    std::vector<std::string> names;
    for (const auto& element : list) names.push_back(element->sprite->EntityName());
    return names;
}

void FreeAll(korvelle::ElementList& list) {
    for (const auto& element : list) element->Free();
}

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
    ASSERT_GT(size, 2048u);

    const auto list = korvelle::LoadElements(state, top, nullptr, 4);
    EXPECT_EQ(Names(*list), (std::vector<std::string>{"c.bmp", "a.bmp", "b.bmp", "a.bmp"}));
    EXPECT_EQ(state.road.lastLoadedSize, static_cast<std::int64_t>(4 * size));
    EXPECT_EQ(state.road.TotalSprites, 4);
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
    host.onPresent = [&] {
        if (host.presents == 1) host.input.KeyPressed(platform::key::Escape);
    };
    const auto list = korvelle::LoadElements(state, top, nullptr, 4);
    // The press during the first picture of a/ ends a/; the top level goes on.
    EXPECT_EQ(Names(*list), (std::vector<std::string>{"1.bmp", "b.bmp", "c.bmp"}));
    FreeAll(*list);
}

// A picture the worker cannot finish, its decode waiting for room in a budget that the rest
// of the show holds for good, does not hold the loading: Escape pressed while the show's
// thread waits for it ends the folder level with the pictures read before it, and the
// decodes in hand stop without a line in the log.
TEST_F(FolderLoaderGLTest, EscapeWhileAPictureIsStillBeingReadEndsTheLevelWithThePicturesReadBeforeIt) {
    const std::string top = folder.Path("slow");
    WriteBmp40x30(top + "/a.bmp");
    WriteBmp40x30(top + "/b.bmp");
    const auto gradient = [](int x, int y) { return Rgba{std::uint8_t(x), std::uint8_t(y), std::uint8_t(x ^ y), 255}; };
    WriteBytes(top + "/c.jpg", EncodePicture(FIF_JPEG, 640, 480, false, gradient, JPEG_PROGRESSIVE));
    WriteBmp40x30(top + "/d.bmp");
    // Room for one small picture's decode (a 40 x 30 picture and its 64 x 32 texture), not
    // for the progressive picture's coefficients.
    constexpr std::size_t kBudget = std::size_t{1} << 20;
    constexpr std::size_t kRoom = 16 * 1024;
    const auto budget = std::make_shared<platform::DecodeBudget>(kBudget);
    const platform::DecodeBudget::Reservation rest = budget->Reserve(kBudget - kRoom);
    state.road.decodeBudget = budget;
    // A single worker reads the pictures in order: a and b, then it waits for c's room.
    state.road.decodeWorkers = 1;
    // On c's loading screen, once a and b are read.
    const auto bmpBytes = static_cast<std::int64_t>(std::filesystem::file_size(top + "/a.bmp"));
    host.onPresent = [&] {
        if (state.road.lastLoadedSize == 2 * bmpBytes) host.input.KeyPressed(platform::key::Escape);
    };
    const auto list = korvelle::LoadElements(state, top, nullptr, 4);
    EXPECT_EQ(Names(*list), (std::vector<std::string>{"a.bmp", "b.bmp"}));
    EXPECT_EQ(budget->Held(), kBudget - kRoom);
    EXPECT_EQ(budget->Waiting(), 0u);
    for (const std::string& message : Messages()) EXPECT_EQ(message.find("Failed"), std::string::npos) << message;
    FreeAll(*list);
}

TEST_F(FolderLoaderGLTest, AMissingOrEmptyFolderGivesAnEmptyListAndDrawsNothing) {
    state.road.lastLoadedSize = 77;
    EXPECT_TRUE(korvelle::LoadElements(state, folder.Path("none"), nullptr, 4)->Empty());
    folder.Write("empty/tiny.jpg", std::string(2048, 'x'));
    folder.Write("empty/huge.png", std::string(10485760, 'x'));
    EXPECT_TRUE(korvelle::LoadElements(state, folder.Path("empty"), nullptr, 4)->Empty());
    EXPECT_EQ(state.road.lastLoadedSize, 0);
    EXPECT_EQ(host.presents, 0);
}

TEST_F(FolderLoaderGLTest, WhileThePointerPeriodLastsEachPictureProlongsIt) {
    WriteBmp40x30(folder.Path("bg/a.bmp"));
    WriteBmp40x30(folder.Path("bg/b.bmp"));
    state.loop.mouseHideTime = korvelle::ClockAfter(host.MilliSecs(), 120000);
    const auto list = korvelle::LoadBackgrounds(state, folder.Path("bg"), nullptr, 4);
    EXPECT_EQ(list->Count(), 2u);
    // Each background leaves the list as it is freed.
    while (!list->Empty()) list->First()->Free();
    const std::int32_t left = platform::TimeDiff(state.loop.mouseHideTime, host.MilliSecs());
    EXPECT_GT(left, 0);
    EXPECT_LE(left, 15000);
}

// The top folder loads at the quality asked for, the folders under it at the show's
// texture-quality setting.
TEST_F(FolderLoaderGLTest, SubFoldersLoadAtTheTextureQualitySetting) {
    const std::string top = folder.Path("top");
    const auto pixel = [](int x, int y) { return Rgba{std::uint8_t(x), std::uint8_t(y), 90, 255}; };
    for (const std::string& name : {top + "/a.bmp", top + "/sub/b.bmp"}) {
        std::filesystem::create_directories(std::filesystem::path(name).parent_path());
        WriteBytes(name, EncodePicture(FIF_BMP, 200, 150, false, pixel));
    }
    state.settings.textureQuality = 2;  // up to 256 a side
    const auto list = korvelle::LoadElements(state, top, nullptr, 0);  // up to 64 a side
    ASSERT_EQ(Names(*list), (std::vector<std::string>{"a.bmp", "b.bmp"}));
    EXPECT_EQ(list->First()->vramsize, 64 * 64 * 4);
    EXPECT_EQ(list->Last()->vramsize, 256 * 256 * 4);
    FreeAll(*list);
}

// Loading on demand, the loader evicts pools to make room for the folder's pictures
// before it loads them.
TEST_F(FolderLoaderGLTest, LoadingOnDemandMakesRoomBeforeLoading) {
    WriteBmp40x30(folder.Path("Pictures/A/1.bmp"));
    WriteBmp40x30(folder.Path("Pictures/A/2.bmp"));
    WriteBmp40x30(folder.Path("Pictures/B/1.bmp"));
    WriteBmp40x30(folder.Path("Pictures/B/2.bmp"));
    state.settings.loadOnDemand = 1;
    state.settings.TargetSprites = 3;
    state.settings.MemAllocLimit = INT64_MAX;
    korvelle::GetPool(state, "A", -1, 0);
    ASSERT_EQ(state.road.TotalSprites, 2);
    int mostSprites = 0;
    host.onPresent = [&] { mostSprites = std::max(mostSprites, state.road.TotalSprites); };
    const auto list = korvelle::LoadElements(state, "Pictures/B", nullptr, 4);
    EXPECT_EQ(list->Count(), 2u);
    EXPECT_TRUE(state.program.PicturePools.Empty());
    EXPECT_EQ(state.road.TotalSprites, 2);
    EXPECT_LE(mostSprites, 2);
    FreeAll(*list);
    for (const auto& pool : state.program.PicturePools) pool->Free(state);
    state.program.PicturePools.Clear();
}

TEST_F(FolderLoaderGLTest, PicturesFasterThanTheDisplayShareItsFrames) {
    const std::string top = folder.Path("fast");
    for (const char* name : {"a.bmp", "b.bmp", "sub/c.bmp", "sub/d.bmp", "e.bmp"}) WriteBmp40x30(top + "/" + name);
    state.progressBar.loadingBarVisible = 1;
    host.refreshMilliSecs = 16;
    host.frameMilliSecs = 1;  // the clock moves only as frames are shown
    const auto list = korvelle::LoadElements(state, top, nullptr, 4);
    EXPECT_EQ(list->Count(), 5u);
    EXPECT_EQ(host.presents, 2);  // the first picture's frame and the last one's

    // On the text screen a picture whose frame was held back still prolongs the pointer
    // period.
    FreeAll(*list);
    state.loop.mouseHideTime = korvelle::ClockAfter(host.MilliSecs(), 1000);
    host.presents = 0;
    const auto again = korvelle::LoadElements(state, top, nullptr, 4);
    EXPECT_EQ(host.presents, 2);
    EXPECT_GT(platform::TimeDiff(state.loop.mouseHideTime, host.MilliSecs()), 14000);
    FreeAll(*again);
}

// The direct show's folder load and the launcher's listing of the same folder name the
// same files they leave out as too large, once each, even through a link back up the tree.
TEST_F(FolderLoaderGLTest, EachPictureFileTooLargeToUseIsLoggedAndLeftOutByEitherShow) {
    const std::string top = folder.Path("big");
    WriteBmp40x30(top + "/a.bmp");
    folder.Write("big/camera.jpg", std::string(16000000, 'x'));
    folder.Write("big/notes.txt", std::string(10485760, 'x'));
    folder.Write("big/sub/Scan.PNG", std::string(10485760, 'x'));
    folder.Write("big/sub/tiny.gif", std::string(2048, 'x'));
    std::filesystem::create_directory_symlink(top, top + "/sub/back");
    const std::vector<std::string> expected{
        "Picture file too large (16000000 bytes, 10 MiB at most) left out: " + top + "/camera.jpg",
        "Picture file too large (10485760 bytes, 10 MiB at most) left out: " + top + "/sub/Scan.PNG"};
    const auto tooLargeFrom = [&](std::size_t from) {
        const auto messages = Messages();
        std::vector<std::string> leftOut;
        for (std::size_t at = from; at < messages.size(); ++at)
            if (messages[at].find("too large") != std::string::npos) leftOut.push_back(messages[at]);
        return leftOut;
    };

    const auto list = korvelle::LoadElements(state, top, nullptr, 4);
    EXPECT_EQ(Names(*list), (std::vector<std::string>{"a.bmp"}));
    EXPECT_EQ(tooLargeFrom(0), expected);
    FreeAll(*list);

    const std::size_t logged = Messages().size();
    EXPECT_EQ(*korvelle::GetPictureFileList(state, top, 1, 0, 0), korvelle::PictureFileList{top + "/a.bmp"});
    EXPECT_EQ(tooLargeFrom(logged), expected);
}

// What a load made, as the show would see it: the pictures in order with their shape and
// texels, and the log.
struct LoadResult {
    std::vector<std::string> names;
    std::vector<std::pair<float, float>> scales;
    std::vector<std::vector<std::uint8_t>> texels;
    std::vector<std::string> log;
    bool operator==(const LoadResult&) const = default;
};

std::vector<std::uint8_t> Texels(const prismatek::TSprite& sprite) {
    const auto texture = sprite.GetSurface(1)->brush->tex[0];
    if (!texture || texture->gltex.empty()) return {};
    glBindTexture(GL_TEXTURE_2D, texture->gltex[0]);
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return texels;
}

class DecodeAheadLoadTest : public FolderLoaderGLTest {
protected:
    // Pictures of every road: JPEGs decoded at a smaller scale, PNGs and BMPs through the
    // image library, a file that is no picture, a hidden one, and a sub-folder.
    void WritePictures(const std::string& top) {
        // Grain keeps every file above the smallest size the loaders take.
        const auto gradient = [](int x, int y) {
            const auto grain = static_cast<std::uint8_t>((x * 7919u) ^ (y * 104729u) ^ (x * y));
            return Rgba{static_cast<std::uint8_t>(x % 256), static_cast<std::uint8_t>(y % 256), grain, 255};
        };
        std::filesystem::create_directories(top + "/e");
        WriteBytes(top + "/a.jpg", EncodePicture(FIF_JPEG, 1500, 900, false, gradient));
        WritePicture(top + "/b.png", 300, 200, false, gradient);
        WriteBmp40x30(top + "/c.bmp");
        folder.Write(top.substr(folder.Path().size() + 1) + "/d.jpg", std::string(5000, 'x'));
        WriteBmp40x30(top + "/.hidden.bmp");
        WriteBytes(top + "/e/f.jpg", EncodePicture(FIF_JPEG, 640, 1000, false, gradient));
        WritePicture(top + "/e/g.png", 70, 50, true, gradient);
        WriteBytes(top + "/h.jpg", EncodePicture(FIF_JPEG, 2200, 1400, false, gradient));
    }

    template <class List>
    LoadResult ResultOf(const List& elements, std::size_t logFrom) {
        LoadResult result;
        for (const auto& element : elements) {
            result.names.push_back(element->sprite->EntityName());
            result.scales.emplace_back(element->sprite->scale_x, element->sprite->scale_y);
            result.texels.push_back(Texels(*element->sprite));
        }
        const auto messages = Messages();
        result.log.assign(messages.begin() + static_cast<std::ptrdiff_t>(logFrom), messages.end());
        return result;
    }
};

TEST_F(DecodeAheadLoadTest, AFolderLoadsAlikeWithWorkersAndWithout) {
    const std::string top = folder.Path("Pictures/Mixed");
    WritePictures(top);
    std::vector<LoadResult> results;
    for (const int workers : {0, 3}) {
        state.road.decodeWorkers = workers;
        const std::size_t logged = Messages().size();
        const auto list = korvelle::LoadElements(state, top, nullptr, 3);
        results.push_back(ResultOf(*list, logged));
        FreeAll(*list);
    }
    EXPECT_EQ(results[0].names, (std::vector<std::string>{"a.jpg", "b.png", "c.bmp", "f.jpg", "g.png", "h.jpg"}));
    EXPECT_EQ(results[0].log, (std::vector<std::string>{"Failed to load FreeImage with file " + top + "/d.jpg"}));
    EXPECT_TRUE(results[0] == results[1]);
}

TEST_F(DecodeAheadLoadTest, ASetsPictureFilesLoadAlikeWithWorkersAndWithout) {
    const std::string top = folder.Path("Pictures/Mixed");
    WritePictures(top);
    std::string entries;
    // Files around a pool of the same folder.
    for (const char* name : {"h.jpg", "d.jpg", "e/g.png", "", "a.jpg", ".hidden.bmp", "e/f.jpg", "b.png"})
        entries += (*name ? top + "/" + name : std::string("Mixed")) + '\0';
    std::vector<LoadResult> results;
    for (const int workers : {0, 3}) {
        state.road.decodeWorkers = workers;
        const std::size_t logged = Messages().size();
        auto set = std::make_shared<korvelle::TImageSet>();
        set->picturePath = entries;
        set->LoadPools(state, 1);
        results.push_back(ResultOf(set->sprites, logged));
        set->Free(1);
    }
    ASSERT_EQ(results[0].names.size(), 11u);  // five files, then the pool's six
    EXPECT_TRUE(results[0] == results[1]);
}

}  // namespace
}  // namespace korvelle_test
