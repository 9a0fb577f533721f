#pragma once
// Files and folders. Paths are texts with "/" between parts, relative to the working
// folder or absolute. Nothing here fails loudly: a path that names nothing gives an
// empty or "none" answer.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class FileKind { None = 0, File = 1, Folder = 2 };

FileKind FileType(const std::string& path);
// Bytes of a file; 0 for a folder, -1 when the path names nothing.
std::int64_t FileSize(const std::string& path);

// The names in a folder, "." and ".." left out and hidden names kept, sorted bytewise so
// that shows and tests repeat; empty when the folder cannot be read.
std::vector<std::string> ListFolder(const std::string& path);

// Name parts. The last part is the text after the last "/"; its extension is the text
// after its last ".".
std::string StripDir(const std::string& path);    // "Pictures/Trip/a.jpg" -> "a.jpg"
std::string ExtractDir(const std::string& path);  // "Pictures/Trip/a.jpg" -> "Pictures/Trip"
std::string ExtractExt(const std::string& path);  // -> "jpg"
std::string StripExt(const std::string& path);    // -> "Pictures/Trip/a"
std::string StripAll(const std::string& path);    // -> "a"

// On this system a name that starts with "." is hidden, files and folders alike.
bool IsHiddenName(const std::string& path);

std::string CurrentDir();
bool ChangeDir(const std::string& path);

// What a path leads to once links are followed: equal for two paths that reach the same
// file or folder, so a walk through a folder tree can tell where it has been already.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    auto operator<=>(const FileIdentity&) const = default;
};
// Nothing when the path leads nowhere.
std::optional<FileIdentity> IdentifyFile(const std::string& path);

// The whole file; nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path);
// The file's first `count` bytes (all of them when it is shorter), so a header can be
// judged without reading what follows; nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadFileStart(const std::string& path, std::size_t count);

}  // namespace platform
