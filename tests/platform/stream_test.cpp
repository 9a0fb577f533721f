/*
 * Tests TStream: splitting lines, reading little-endian numbers, failing on reads past the end or
 * after Close, and opening files written with TFileWriter. Memory streams come from StreamOf; file
 * streams come from TStream::Open on paths inside a ScratchFolder. Failed reads throw
 * platform::FatalError.
 */
#include "platform/stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fatal.h"
#include "support/scratch_folder.h"

namespace korvelle_test {
namespace {

using platform::TStream;

// Copies the bytes through std::string, so embedded zero bytes survive when the string is built
// with an explicit length.
TStream StreamOf(const std::string& bytes) { return TStream(std::vector<std::uint8_t>(bytes.begin(), bytes.end())); }

// Reads until Eof, so a final line without a newline still counts and an empty stream gives no
// lines.
std::vector<std::string> AllLines(TStream& stream) {
    std::vector<std::string> lines;
    while (!stream.Eof()) lines.push_back(stream.ReadLine());
    return lines;
}

TEST(TStreamLines, EndAtLineFeedZeroByteOrEndAndDropCarriageReturns) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"LF", "one\ntwo\n", {"one", "two"}},
        {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
        {"no final newline", "one\ntwo", {"one", "two"}},
        {"zero byte ends a line", std::string("one\0two\n", 8), {"one", "two"}},
        {"empty lines kept", "\n\r\nx\n", {"", "", "x"}},
        {"CR inside a line", "a\rb\n", {"ab"}},
        {"bytes above 127 kept", "caf\xE9\n", {"caf\xE9"}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases) {
        TStream stream = StreamOf(c.bytes);
        EXPECT_EQ(AllLines(stream), c.lines) << c.name;
        // Reading at the end gives an empty string rather than an error.
        EXPECT_EQ(stream.ReadLine(), "") << c.name << ": a line read at the end is empty";
    }
}

TEST(TStreamBinary, ReadsLittleEndianNumbers) {
    TStream stream = StreamOf(std::string(
        "\x7F"                 // byte 127
        "\xFE\xFF"             // short -2
        "\x78\x56\x34\x12"     // int 0x12345678
        "\xFF\xFF\xFF\xFF"     // int -1
        "\x00\x00\xC0\x3F",    // float 1.5
        15));
    EXPECT_EQ(stream.ReadByte(), 0x7F);
    EXPECT_EQ(stream.ReadShort(), -2);
    EXPECT_EQ(stream.ReadInt(), 0x12345678);
    EXPECT_EQ(stream.ReadInt(), -1);
    // The byte, short and two ints take 1 + 2 + 4 + 4 = 11 bytes.
    EXPECT_EQ(stream.Pos(), 11);
    // 1.5f is 0x3FC00000, stored low byte first.
    EXPECT_FLOAT_EQ(stream.ReadFloat(), 1.5f);
    EXPECT_TRUE(stream.Eof());
    // Seek is absolute: offset 1 is where the short starts.
    stream.Seek(1);
    EXPECT_EQ(stream.ReadShort(), -2);
}

TEST(TStreamBinary, ReadingPastTheEndIsFatal) {
    struct Case {
        const char* name;
        std::string bytes;
        std::int64_t seek;
        int readSize;  // 1, 2 or 4
    };
    const Case cases[] = {
        {"int with three bytes left", "abc", 0, 4},
        {"byte at the end", "abc", 3, 1},
        {"short on an empty stream", "", 0, 2},
        {"seek beyond the end, then a byte", "abc", 100, 1},
    };
    for (const Case& c : cases) {
        TStream stream = StreamOf(c.bytes);
        stream.Seek(c.seek);
        try {
            if (c.readSize == 1) stream.ReadByte();
            if (c.readSize == 2) stream.ReadShort();
            if (c.readSize == 4) stream.ReadInt();
            // Reaching this line means the read returned instead of throwing.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const platform::FatalError& e) {
            EXPECT_STREQ(e.what(), "Error reading from stream") << c.name;
        }
    }
    TStream closed = StreamOf("abcd");
    closed.Close();
    // After Close, reads fail even though bytes remain.
    EXPECT_THROW(closed.ReadFloat(), platform::FatalError);
}

TEST(TStreamFiles, WrittenLinesEndInCrLfAndReadBack) {
    ScratchFolder folder;
    const std::string path = folder.Path("lines.txt");
    {
        // The writer lives in its own scope, so it is gone before the file is read back.
        auto writer = platform::TFileWriter::Create(path);
        ASSERT_TRUE(writer);
        writer->WriteLine("first");
        writer->WriteLine("");
        writer->WriteLine("third");
    }
    auto raw = TStream::Open(path);
    ASSERT_TRUE(raw);
    // 5 + 2, then 2, then 5 + 2 bytes.
    EXPECT_EQ(raw->Size(), 16);  // "first" CR LF, CR LF, "third" CR LF
    auto stream = TStream::Open("le::" + path);  // the byte-order prefix names the same file
    ASSERT_TRUE(stream);
    // CR LF endings read back as plain lines, the empty one included.
    EXPECT_EQ(AllLines(*stream), (std::vector<std::string>{"first", "", "third"}));

    EXPECT_EQ(TStream::Open(folder.Path("missing.txt")), nullptr);
    EXPECT_EQ(TStream::Open(folder.Path()), nullptr);  // a folder is no stream
    // A file in a folder that does not exist cannot be created, and Create returns null.
    EXPECT_EQ(platform::TFileWriter::Create(folder.Path("no/such/folder.txt")), nullptr);
}

}  // namespace
}  // namespace korvelle_test
