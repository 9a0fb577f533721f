#pragma once
// Streams. A read stream holds the whole file (or resource) in memory and reads it
// little-endian; reading past its end is the fatal error "Error reading from stream".
// Text files hold one byte per character: lines are read up to LF, a zero byte or the
// end, with CR dropped, and written with CR LF.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class TStream {
public:
    // The whole file. A leading "le::" is accepted and dropped, since every stream reads
    // little-endian. Null when the file cannot be read.
    static std::shared_ptr<TStream> Open(const std::string& name);
    explicit TStream(std::vector<std::uint8_t> bytes);

    std::uint8_t ReadByte();
    std::int16_t ReadShort();
    std::int32_t ReadInt();
    float ReadFloat();
    // The bytes up to LF, a zero byte or the end, without the CRs among them; the LF or
    // zero byte is consumed. At the end it gives the empty text, never an error.
    std::string ReadLine();

    bool Eof() const { return pos_ >= bytes_.size(); }
    std::int64_t Pos() const { return static_cast<std::int64_t>(pos_); }
    std::int64_t Size() const { return static_cast<std::int64_t>(bytes_.size()); }
    // Moves to a position, held within 0 and the size.
    void Seek(std::int64_t pos);
    // Drops the bytes: what is read afterwards is past the end.
    void Close();

private:
    // The next `count` (at most 4) bytes as a little-endian number.
    std::uint32_t TakeLittleEndian(std::size_t count);

    std::vector<std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

// A file written from the start. Lines end with CR LF.
class TFileWriter {
public:
    // Creates the file or empties it; Null when it cannot be written.
    static std::shared_ptr<TFileWriter> Create(const std::string& path);

    void WriteLine(const std::string& line);
    void WriteBytes(const void* data, std::size_t count);
    void Flush();
    void Close();

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    explicit TFileWriter(std::FILE* file) : file_(file) {}

    std::unique_ptr<std::FILE, Closer> file_;
};

}  // namespace platform
