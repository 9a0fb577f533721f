/*
 * Checks that FileHidden gives 1 only when the last path part starts with a dot; a dotted folder,
 * an empty path or a trailing slash give 0.
 */
#include "korvelle/filehidden.h"

#include <gtest/gtest.h>

namespace korvelle_test {
namespace {

TEST(FileHiddenTest, OnlyTheFileNamePartCounts) {
    struct Case {
        const char* path;
        int hidden;
    };
    for (const Case& c : {Case{"Pictures/Trip/.cover.png", 1}, Case{"Pictures/.Trip/cover.png", 0},
                          Case{"._holiday.jpg", 1}, Case{"holiday.jpg", 0}, Case{"", 0}, Case{"Pictures/", 0}}) {
        EXPECT_EQ(korvelle::FileHidden(c.path), c.hidden) << c.path;
    }
}

}  // namespace
}  // namespace korvelle_test
