/*
 * Checks GetPictureFileList on a scratch folder that the fixture fills with 3000-byte files. The
 * tests cover which names are listed, their order and depth, and how a given list is appended to
 * until a deadline on the scripted host's clock.
 */
#include "show/pictures/picture_files.h"

#include <gtest/gtest.h>

#include "show/base/state.h"
#include "support/scratch_folder.h"

namespace korvelle_test {
namespace {

using korvelle::GetPictureFileList;
using korvelle::PictureFileList;

class PictureFileListTest : public ::testing::Test {
protected:
    void Picture(const std::string& name) { folder.Write(name, std::string(3000, 'x')); }
    std::string At(const std::string& name) const { return folder.Path() + "/" + name; }

    ScratchFolder folder;
    // Declared before show so it is built first: members are initialised in declaration order, and
    // show takes it by reference.
    korvelle::ScriptedHost host;
    korvelle::ShowState show{host};
};

TEST_F(PictureFileListTest, ListsDepthFirstInFolderOrder) {
    Picture("a.jpg");
    Picture("b/1/deep.png");
    Picture("b/x.gif");
    Picture("c.bmp");
    Picture("._a.jpg");  // listed: the decoder is the one that passes hidden files by
    folder.Write("small.jpg", std::string(2048, 'x'));
    folder.Write("notes.txt", std::string(3000, 'x'));
    // With 1 as the fourth argument the subfolders are walked; with 0 only the top level is.
    // '._a.jpg' sorts before 'a.jpg', and small.jpg (2048 bytes) and notes.txt are left out.
    const auto list = GetPictureFileList(show, folder.Path(), 1, 0, 0);
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (PictureFileList{At("._a.jpg"), At("a.jpg"), At("b/1/deep.png"), At("b/x.gif"), At("c.bmp")}));
    EXPECT_EQ(*GetPictureFileList(show, folder.Path(), 0, 0, 0),
              (PictureFileList{At("._a.jpg"), At("a.jpg"), At("c.bmp")}));
}

TEST_F(PictureFileListTest, AppendsToTheListGivenUntilTheDeadline) {
    Picture("a.jpg");
    const auto given = std::make_shared<PictureFileList>(PictureFileList{"kept"});
    host.clock.Set(20000);
    // A deadline already passed leaves the list as it was.
    EXPECT_EQ(*GetPictureFileList(show, folder.Path(), 1, 0, 10000, given), PictureFileList{"kept"});
    // At clock 20000 the deadline 30000 is still ahead, so the given list itself comes back with
    // a.jpg appended.
    EXPECT_EQ(GetPictureFileList(show, folder.Path(), 1, 0, 30000, given), given);
    EXPECT_EQ(*given, (PictureFileList{"kept", At("a.jpg")}));
    // A missing folder lists nothing.
    EXPECT_TRUE(GetPictureFileList(show, folder.Path("missing"), 1, 0, 0)->empty());
}

}  // namespace
}  // namespace korvelle_test
