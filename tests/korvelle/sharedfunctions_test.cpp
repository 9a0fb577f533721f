#include "korvelle/sharedfunctions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/scratch_folder.h"

namespace korvelle_test {
namespace {

using korvelle::CountPicturesInFolder;
using korvelle::IsUsablePicture;

// A clock that moves on by `step` ms each time it is read, as a slow scan sees time pass.
class TickingClock final : public platform::TClock {
public:
    explicit TickingClock(std::int32_t start = 0, std::int32_t step = 0) : now_(start), step_(step) {}
    std::int32_t MilliSecs() override {
        const std::int32_t now = now_;
        now_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(now_) + static_cast<std::uint32_t>(step_));
        return now;
    }

private:
    std::int32_t now_;
    std::int32_t step_;
};

class PictureScanTest : public ::testing::Test {
protected:
    std::string Picture(const std::string& name, std::size_t bytes = 3000) {
        return folder.Write(name, std::string(bytes, 'x'));
    }
    std::int32_t Count(platform::TClock& clock, std::int32_t recurse = 1, std::int32_t deadline = 0) {
        return CountPicturesInFolder(clock, folder.Path(), recurse, 0, deadline);
    }

    ScratchFolder folder;
    TickingClock still;
};

TEST_F(PictureScanTest, UsablePictureBoundaries) {
    struct Case {
        const char* name;
        std::size_t bytes;
        bool usable;
    };
    for (const Case& c : {Case{"a.jpg", 2048, false}, Case{"b.jpg", 2049, true}, Case{"c.png", 10485759, true},
                          Case{"d.png", 10485760, false}, Case{"holiday.JPG", 3000, true},
                          Case{"e.Png", 3000, true}, Case{"f.jpeg", 3000, true}, Case{"g.gif", 3000, true},
                          Case{"h.bmp", 3000, true}, Case{"holiday.jpe", 3000, false},
                          Case{"holiday.tif", 3000, false}, Case{"notes", 3000, false},
                          Case{"._holiday.jpg", 4096, true}}) {
        EXPECT_EQ(IsUsablePicture(Picture(c.name, c.bytes)), c.usable) << c.name << " of " << c.bytes;
    }
    std::filesystem::create_directories(folder.Path("album.jpg"));
    EXPECT_FALSE(IsUsablePicture(folder.Path("album.jpg")));
    EXPECT_FALSE(IsUsablePicture(folder.Path("missing.jpg")));
}

TEST_F(PictureScanTest, CountsFourLevelsDownAndFoldersNamedLikePictures) {
    Picture("top.jpg");
    Picture("album.jpg/inside.png");  // a folder with a picture's name is entered
    Picture("1/2/3/4/deep4.jpg");
    Picture("1/2/3/4/5/deep5.jpg");  // level 5 is never listed
    EXPECT_EQ(Count(still), 3);
    EXPECT_EQ(Count(still, 0), 1);  // without recursion only the top folder's own files
}

TEST_F(PictureScanTest, LinksLeadNowhereTwice) {
    Picture("a/one.jpg");
    Picture("b/two.jpg");
    std::filesystem::create_directory_symlink(folder.Path("b"), folder.Path("a/to_b"));
    std::filesystem::create_directory_symlink(folder.Path(), folder.Path("b/to_top"));
    std::filesystem::create_symlink(folder.Path("a/one.jpg"), folder.Path("a/same.jpg"));
    EXPECT_EQ(Count(still), 2);
}

TEST_F(PictureScanTest, TopLevelOutOfTimeNegatesTheCount) {
    // Entries: a/ (two pictures), b.jpg, c.jpg; the sub-folder a/ runs on a deadline of
    // its own, the top level on the first one.
    Picture("a/1.jpg");
    Picture("a/2.jpg");
    Picture("b.jpg");
    Picture("c.jpg");
    // Readings 500 ms apart: 0 deadline, 500 a/, 1000 its deadline, 1500 1.jpg,
    // 2000 2.jpg, 2500 b.jpg, 3000 c.jpg: all counted.
    TickingClock quick(0, 500);
    EXPECT_EQ(Count(quick), 4);
    // 1 s apart: 0 deadline (5000), 1000 a/, 2000 its deadline, 3000 1.jpg, 4000 2.jpg,
    // 5000 b.jpg: the top level stops with a/'s two pictures, and says "at least".
    TickingClock slow(0, 1000);
    EXPECT_EQ(Count(slow), -2);
    // A deadline already passed counts nothing, which is not negative.
    TickingClock late(10000);
    EXPECT_EQ(Count(late, 1, 5000), 0);
}

TEST_F(PictureScanTest, SubFolderOutOfTimeKeepsItsCountPositiveWhenLast) {
    // The sub-folder is the top folder's last entry and runs out of its own time.
    Picture("z/1.jpg");
    Picture("z/2.jpg");
    Picture("z/3.jpg");
    Picture("a.jpg");
    TickingClock slow(0, 2000);
    // 0 deadline 5000, 2000 a.jpg, 4000 z/, 6000 z's deadline 11000, 8000 1.jpg,
    // 10000 2.jpg, 12000 3.jpg: z stops with 2, the top level has no entry left.
    EXPECT_EQ(Count(slow), 3);
    // The clock wraps during the scan: deadlines compare across the wrap.
    TickingClock wrapping(INT32_MAX - 3000, 2000);
    EXPECT_EQ(Count(wrapping), 3);
}

}  // namespace
}  // namespace korvelle_test
