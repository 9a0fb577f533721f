/*
 * Checks the platform layer's path-string helpers and its folder queries against expected values.
 * The NameParts tests run each helper over a table of paths. The Folders tests build a scratch
 * folder with files of known sizes, then list it, ask each entry's kind and size, and change the
 * working folder. The working-folder test ends by changing back to the folder it started in, so
 * relative paths in later tests resolve as before.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include "support/scratch_folder.h"

namespace korvelle_test {
namespace {

TEST(NameParts, SplitAtTheLastSlashAndTheLastDotOfTheLastPart) {
    struct Case {
        std::string path, dir, name, ext, withoutExt, bare;
    };
    // The extension is whatever follows the last dot of the last part, even a leading one:
    // "Pictures/.cover" gives "cover", leaves "Pictures/" with the slash kept, and leaves an empty
    // bare name. "folder/" splits into the folder "folder" without its slash and an empty name.
    const Case cases[] = {
        {"Pictures/Trip/a.jpg", "Pictures/Trip", "a.jpg", "jpg", "Pictures/Trip/a", "a"},
        {"archive.tar.gz", "", "archive.tar.gz", "gz", "archive.tar", "archive.tar"},
        {"Sets.d/preview", "Sets.d", "preview", "", "Sets.d/preview", "preview"},  // the dot is in a folder
        {"Pictures/.cover", "Pictures", ".cover", "cover", "Pictures/", ""},
        {"folder/", "folder", "", "", "folder/", ""},
        {"", "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::ExtractDir(c.path), c.dir) << c.path;
        EXPECT_EQ(platform::StripDir(c.path), c.name) << c.path;
        EXPECT_EQ(platform::ExtractExt(c.path), c.ext) << c.path;
        EXPECT_EQ(platform::StripExt(c.path), c.withoutExt) << c.path;
        EXPECT_EQ(platform::StripAll(c.path), c.bare) << c.path;
    }
}

TEST(NameParts, HiddenNamesStartWithADot) {
    EXPECT_TRUE(platform::IsHiddenName("Pictures/Trip/.cover.png"));
    EXPECT_TRUE(platform::IsHiddenName("._holiday.jpg"));
    EXPECT_FALSE(platform::IsHiddenName("Pictures/.Trip/cover.png"));
    EXPECT_FALSE(platform::IsHiddenName(""));
}

TEST(Folders, ListTypeAndSize) {
    ScratchFolder folder;
    folder.Write("b.png", "12345");
    folder.Write("A.jpg", "");
    folder.Write(".hidden", "x");
    folder.Write("sub/inner.txt", "inner");

    // Sorted bytewise (capitals first), hidden names kept, "." and ".." left out, not recursive.
    EXPECT_EQ(platform::ListFolder(folder.Path()), (std::vector<std::string>{".hidden", "A.jpg", "b.png", "sub"}));
    // A missing path and a path to a plain file both list as empty, so the result alone cannot
    // tell them apart from an empty folder.
    EXPECT_TRUE(platform::ListFolder(folder.Path("missing")).empty());
    EXPECT_TRUE(platform::ListFolder(folder.Path("b.png")).empty());

    EXPECT_EQ(platform::FileType(folder.Path("b.png")), platform::FileKind::File);
    EXPECT_EQ(platform::FileType(folder.Path("sub")), platform::FileKind::Folder);
    EXPECT_EQ(platform::FileType(folder.Path("missing")), platform::FileKind::None);
    // Only a missing path reports -1; a folder reports 0, like an empty file.
    EXPECT_EQ(platform::FileSize(folder.Path("b.png")), 5);
    EXPECT_EQ(platform::FileSize(folder.Path("A.jpg")), 0);
    EXPECT_EQ(platform::FileSize(folder.Path("sub")), 0);
    EXPECT_EQ(platform::FileSize(folder.Path("missing")), -1);
}

TEST(Folders, WorkingFolderChangesAndRelativePathsFollow) {
    ScratchFolder folder;
    folder.Write("sub/inner.txt", "inner");
    const std::string before = platform::CurrentDir();
    // Asserted so that the relative lookup below never runs against the wrong working folder.
    ASSERT_TRUE(platform::ChangeDir(folder.Path("sub")));
    EXPECT_EQ(platform::FileSize("inner.txt"), 5);
    EXPECT_FALSE(platform::ChangeDir(folder.Path("missing")));
    // The failed change above must leave the working folder at "sub".
    EXPECT_EQ(platform::StripDir(platform::CurrentDir()), "sub");
    ASSERT_TRUE(platform::ChangeDir(before));
}

}  // namespace
}  // namespace korvelle_test
