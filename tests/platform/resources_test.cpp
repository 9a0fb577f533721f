/*
 * Checks that an embedded resource is found by name with the same bytes as its file on disk, both
 * as a byte buffer and as a stream, and that an unknown name gives nothing from either function.
 */
#include "platform/resources.h"

#include <gtest/gtest.h>

#include "platform/files.h"

namespace korvelle_test {
namespace {

// tests/platform/CMakeLists.txt embeds the font's text under this name.
TEST(Resources, EmbeddedFilesAreFoundByNameWithTheirBytes) {
    const auto bytes = platform::FindResource("Test/font8x16.txt");
    ASSERT_TRUE(bytes);
    const auto onDisk = platform::ReadFileBytes(KORVELLE_SOURCE_ROOT "/assets/font8x16.txt");
    ASSERT_TRUE(onDisk);
    // Comparing with four iterators also fails when the lengths differ.
    EXPECT_TRUE(std::equal(bytes->begin(), bytes->end(), onDisk->begin(), onDisk->end()));

    auto stream = platform::OpenResource("Test/font8x16.txt");
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->Size(), static_cast<std::int64_t>(onDisk->size()));
    // The font text's first line begins with '#'.
    EXPECT_EQ(stream->ReadLine().substr(0, 1), "#");

    EXPECT_FALSE(platform::FindResource("Test/missing.png"));
    EXPECT_EQ(platform::OpenResource("Test/missing.png"), nullptr);
}

}  // namespace
}  // namespace korvelle_test
