/*
 * Tests TPictureLinkList, which holds pairs of parent and child picture names. LoadLinksBytes and
 * LoadLinksFile read them as alternating lines and append them. SaveLinksFile writes them back
 * with CR LF, and GetChildName and SetChildName act on a parent's first link. The helpers flatten
 * a list to plain pairs for comparison.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "korvelle/sharedfunctions.h"
#include "support/scratch_folder.h"

namespace {

using korvelle::TPictureLinkList;
using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs PairsOf(const TPictureLinkList& list) {
    Pairs pairs;
    for (const auto& link : list) pairs.emplace_back(link->parent, link->child);
    return pairs;
}

// Feeds the text's raw bytes, so the encoding cases test the list's own Latin-1 detection.
Pairs Parse(const std::string& text) {
    TPictureLinkList list;
    list.LoadLinksBytes(std::vector<std::uint8_t>(text.begin(), text.end()));
    return PairsOf(list);
}

struct ParseCase {
    const char* what;
    std::string text;
    Pairs expected;
};

TEST(PictureLinksFile, ReadsPairsOfLines) {
    // Each line, empty ones included, takes the next slot, parent then child; a line left without
    // a partner pairs with an empty child.
    const std::vector<ParseCase> cases = {
        {"empty file", "", {}},
        {"one pair, LF", "a.jpg\nb.jpg\n", {{"a.jpg", "b.jpg"}}},
        {"CR LF and no last end", "a.jpg\r\nb.jpg", {{"a.jpg", "b.jpg"}}},
        {"odd line count pairs the last with nothing", "a.jpg\nb.jpg\nc.jpg\n",
         {{"a.jpg", "b.jpg"}, {"c.jpg", ""}}},
        {"an empty line shifts the pairs after it", "a.jpg\n\nb.jpg\nc.jpg\n",
         {{"a.jpg", ""}, {"b.jpg", "c.jpg"}}},
        {"a zero byte ends a line", std::string("a.jpg\0b.jpg\n", 12), {{"a.jpg", "b.jpg"}}},
        {"names are kept as written", "A.JPG\n b.jpg \n", {{"A.JPG", " b.jpg "}}},
        {"UTF-8 stays UTF-8", "caf\xC3\xA9.jpg\nb.jpg\n", {{"caf\xC3\xA9.jpg", "b.jpg"}}},
        {"other bytes are Latin-1", "caf\xE9.jpg\nb.jpg\n", {{"caf\xC3\xA9.jpg", "b.jpg"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Parse(c.text), c.expected) << c.what;
}

TEST(PictureLinksFile, MissingFileAddsNothingAndLoadingAppends) {
    korvelle_test::ScratchFolder folder;
    TPictureLinkList list;
    list.SetChildName("x.jpg", "y.jpg");
    // The file does not exist yet, so the earlier link stays alone; the second load adds after it
    // instead of replacing it.
    list.LoadLinksFile(folder.Path("links.kvr"));
    EXPECT_EQ(PairsOf(list), (Pairs{{"x.jpg", "y.jpg"}}));
    list.LoadLinksFile(folder.Write("links.kvr", "a.jpg\nb.jpg\n"));
    EXPECT_EQ(PairsOf(list), (Pairs{{"x.jpg", "y.jpg"}, {"a.jpg", "b.jpg"}}));
}

TEST(PictureLinksFile, SavesWithCrLfAndReadsBack) {
    korvelle_test::ScratchFolder folder;
    TPictureLinkList list;
    list.SetChildName("a.jpg", "b.jpg");
    list.SetChildName("caf\xC3\xA9.jpg", "c.jpg");
    const std::string path = folder.Path("links.kvr");
    list.SaveLinksFile(path);

    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // Every name, parent and child alike, ends in CR LF, and the UTF-8 name is written unchanged.
    EXPECT_EQ(bytes.str(), "a.jpg\r\nb.jpg\r\ncaf\xC3\xA9.jpg\r\nc.jpg\r\n");

    TPictureLinkList back;
    back.LoadLinksFile(path);
    EXPECT_EQ(PairsOf(back), PairsOf(list));

    list.SaveLinksFile(folder.Path("no such folder/links.kvr"));  // nothing, no failure
}

TEST(PictureLinksList, ChildNamesAreSetAddedAndRemovedAtTheFirstLinkOfAParent) {
    TPictureLinkList list;
    // Two links share parent "a"; only the first of them is read or changed.
    list.LoadLinksBytes({'a', '\n', 'b', '\n', 'a', '\n', 'c', '\n'});
    EXPECT_EQ(list.GetChildName("a"), "b");
    EXPECT_EQ(list.GetChildName("b"), "");
    // Matching is case-sensitive: "A" finds nothing.
    EXPECT_EQ(list.GetChildName("A"), "");

    list.SetChildName("a", "d");
    EXPECT_EQ(PairsOf(list), (Pairs{{"a", "d"}, {"a", "c"}}));
    // An empty child removes the parent's first link and leaves its later one.
    list.SetChildName("a", "");
    EXPECT_EQ(PairsOf(list), (Pairs{{"a", "c"}}));
    // An empty child for an unknown parent adds nothing, while a new parent with a child is
    // appended at the end.
    list.SetChildName("nobody", "");
    EXPECT_EQ(PairsOf(list), (Pairs{{"a", "c"}}));
    list.SetChildName("e", "f");
    EXPECT_EQ(PairsOf(list), (Pairs{{"a", "c"}, {"e", "f"}}));
}

}  // namespace
