/*
 * Reads a whole file into memory and serves little-endian numbers and text lines from a cursor,
 * while TFileWriter wraps a C file handle that its deleter closes. Every numeric read goes through
 * TakeLittleEndian, which checks the bytes left before reading.
 */
#include "platform/stream.h"

#include <algorithm>
#include <bit>

#include "platform/fatal.h"
#include "platform/files.h"

namespace platform {
namespace {

constexpr char kLittleEndianPrefix[] = "le::";

}  // namespace

std::shared_ptr<TStream> TStream::Open(const std::string& name) {
    std::string path = name;
    // Only a leading prefix is dropped: "le::a.bin" opens "a.bin".
    if (path.rfind(kLittleEndianPrefix, 0) == 0) path.erase(0, sizeof kLittleEndianPrefix - 1);
    auto bytes = ReadFileBytes(path);
    if (!bytes) return nullptr;
    return std::make_shared<TStream>(std::move(*bytes));
}

TStream::TStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

std::uint32_t TStream::TakeLittleEndian(std::size_t count) {
    // The min keeps the subtraction from wrapping if pos_ ever passes the size.
    if (count > bytes_.size() - std::min(pos_, bytes_.size())) Fatal("Error reading from stream");
    std::uint32_t bits = 0;
    // Walks from the highest byte down, so bytes 0x34 0x12 give 0x1234.
    for (std::size_t i = count; i-- > 0;) bits = (bits << 8) | bytes_[pos_ + i];
    pos_ += count;
    return bits;
}

std::uint8_t TStream::ReadByte() { return static_cast<std::uint8_t>(TakeLittleEndian(1)); }
// The cast keeps the bit pattern, so 0xFFFF reads as -1.
std::int16_t TStream::ReadShort() { return static_cast<std::int16_t>(TakeLittleEndian(2)); }
std::int32_t TStream::ReadInt() { return static_cast<std::int32_t>(TakeLittleEndian(4)); }
float TStream::ReadFloat() { return std::bit_cast<float>(TakeLittleEndian(4)); }

std::string TStream::ReadLine() {
    std::string line;
    while (pos_ < bytes_.size()) {
        // The terminator is consumed, so the next read starts after it.
        const char c = static_cast<char>(bytes_[pos_++]);
        if (c == '\n' || c == '\0') break;
        if (c != '\r') line.push_back(c);
    }
    return line;
}

void TStream::Seek(std::int64_t pos) {
    pos_ = static_cast<std::size_t>(std::clamp<std::int64_t>(pos, 0, Size()));
}

void TStream::Close() {
    bytes_.clear();
    bytes_.shrink_to_fit();
    pos_ = 0;
}

std::shared_ptr<TFileWriter> TFileWriter::Create(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return nullptr;
    // The constructor is private, which make_shared cannot reach.
    return std::shared_ptr<TFileWriter>(new TFileWriter(file));
}

void TFileWriter::WriteLine(const std::string& line) {
    WriteBytes(line.data(), line.size());
    WriteBytes("\r\n", 2);
}

void TFileWriter::WriteBytes(const void* data, std::size_t count) {
    if (file_) std::fwrite(data, 1, count, file_.get());
}

void TFileWriter::Flush() {
    if (file_) std::fflush(file_.get());
}

void TFileWriter::Close() { file_.reset(); }

}  // namespace platform
