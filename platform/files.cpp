/*
 * Wraps std::filesystem and POSIX stat behind calls that report failure as empty, none or -1
 * instead of throwing, and splits '/'-separated names into folder, name and extension. FileType is
 * the gate for sizes and reads. Whole files are read in one sized block, then in 1 MiB blocks.
 */
#include "platform/files.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;

FileKind FileType(const std::string& path) {
    std::error_code error;
    // fs::status follows links. A missing path or a broken link gives None, and anything existing
    // that is not a folder, a device included, counts as File.
    const fs::file_status status = fs::status(path, error);
    if (error) return FileKind::None;
    if (fs::is_directory(status)) return FileKind::Folder;
    if (fs::exists(status)) return FileKind::File;
    return FileKind::None;
}

std::int64_t FileSize(const std::string& path) {
    switch (FileType(path)) {
        case FileKind::None: return -1;
        case FileKind::Folder: return 0;
        case FileKind::File: break;
    }
    std::error_code error;
    const auto size = fs::file_size(path, error);
    // A file whose size cannot be read gives 0, not -1.
    return error ? 0 : static_cast<std::int64_t>(size);
}

std::vector<std::string> ListFolder(const std::string& path) {
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(path, error);
    // An error midway stops the walk but keeps the names found so far.
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string StripDir(const std::string& path) {
    const auto slash = path.rfind('/');
    // With no slash the whole path is the name; a trailing slash gives an empty name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ExtractDir(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

namespace {
// Where the extension's "." stands, or npos when the last part has none.
std::string::size_type ExtensionDot(const std::string& path) {
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    // A dot before the last slash belongs to a folder: "v1.2/file" has no extension, while
    // ".profile" has "profile".
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) ? dot : std::string::npos;
}
}  // namespace

std::string ExtractExt(const std::string& path) {
    const auto dot = ExtensionDot(path);
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

std::string StripExt(const std::string& path) { return path.substr(0, ExtensionDot(path)); }

std::string StripAll(const std::string& path) { return StripExt(StripDir(path)); }

bool IsHiddenName(const std::string& path) {
    const std::string name = StripDir(path);
    // A path ending in "/" has an empty last part and is not hidden.
    return !name.empty() && name.front() == '.';
}

std::string CurrentDir() {
    std::error_code error;
    const fs::path current = fs::current_path(error);
    return error ? std::string() : current.string();
}

bool ChangeDir(const std::string& path) {
    std::error_code error;
    fs::current_path(path, error);
    return !error;
}

std::optional<FileIdentity> IdentifyFile(const std::string& path) {
    struct stat info {};
    // stat follows links, so the identity is the target's device and inode.
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path) {
    if (FileType(path) != FileKind::File) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // In one read of the size the file has, one byte over to meet its end; in further
    // blocks should it have grown meanwhile.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // For a 100-byte file the first block is 101 bytes: the read gets 100, meets the end and
    // stops. When the size is unknown, reads go 1 MiB at a time.
    std::size_t block = error ? std::size_t{1} << 20 : static_cast<std::size_t>(size) + 1;
    std::vector<std::uint8_t> bytes;
    for (;; block = std::size_t{1} << 20) {
        const std::size_t had = bytes.size();
        bytes.resize(had + block);
        in.read(reinterpret_cast<char*>(bytes.data() + had), static_cast<std::streamsize>(block));
        // Keeps only the bytes read. A short read sets the fail state, which ends the loop.
        bytes.resize(had + static_cast<std::size_t>(in.gcount()));
        if (!in) break;
    }
    // Reaching the end also fails the stream, so only bad() marks a real read error.
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::vector<std::uint8_t>> ReadFileStart(const std::string& path, std::size_t count) {
    if (FileType(path) != FileKind::File) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // A count of 0 gives an empty result; a shorter file is trimmed to what was read.
    std::vector<std::uint8_t> bytes(count);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    if (in.bad()) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

}  // namespace platform
