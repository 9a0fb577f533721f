// The layers include one way only: platform <- engine (prismatek/) <- show (show/, with
// korvelle/ and vramsize/ beside it), and nothing includes show/ but the show itself.
// Every source file's includes are read and held to that rule. Above the platform, GL is
// called only in files named *_gl.cpp, no header brings in the GL headers, and no file
// includes the picture libraries or the window and input library: decoding and the
// system are the platform's.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace korvelle_test {
namespace {

namespace fs = std::filesystem;

// The top folders of the sources and their place in the direction of use.
const std::map<std::string, int> kLevels = {
    {"platform", 0}, {"prismatek", 1}, {"korvelle", 2}, {"vramsize", 2}, {"show", 2},
};

std::optional<int> Level(const std::string& folder) {
    const auto it = kLevels.find(folder);
    if (it == kLevels.end()) return std::nullopt;
    return it->second;
}

// Whether a file in top folder `from` may include `included` ("folder/...").
bool Allowed(const std::string& from, const std::string& included) {
    const std::string to = included.substr(0, included.find('/'));
    const auto from_level = Level(from), to_level = Level(to);
    if (!from_level || !to_level) return true;  // a library header or a file beside it
    if (to == "show") return from == "show";
    return *to_level <= *from_level;
}

struct SourceFile {
    std::string folder;  // the top folder it lies in
    fs::path path;
};

// Every header and source file of the top folders.
std::vector<SourceFile> SourceFiles(const fs::path& root) {
    std::vector<SourceFile> files;
    for (const auto& [folder, level] : kLevels) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const auto extension = entry.path().extension();
            if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
                files.push_back({folder, entry.path()});
        }
    }
    return files;
}

// "file: included" for every include against the rule.
std::vector<std::string> Violations(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> found;
    for (const SourceFile& file : SourceFiles(root)) {
        std::ifstream in(file.path);
        std::smatch match;
        for (std::string line; std::getline(in, line);)
            if (std::regex_search(line, match, include) && !Allowed(file.folder, match[1]))
                found.push_back(fs::relative(file.path, root).string() + ": " + match[1].str());
    }
    return found;
}

// The headers of the libraries that only the platform uses: the image library, libjpeg,
// libpng and the window and input library.
bool PlatformOnlyHeader(const std::string& included) {
    static const std::regex library(R"(^(FreeImage\.h|jpeglib\.h|jerror\.h|j(config|morecfg)\.h|turbojpeg\.h|png(conf|libconf)?\.h|SDL2?/.*|SDL\w*\.h)$)");
    return std::regex_match(included, library);
}

// "file: header" for every platform-only library header included above the platform.
std::vector<std::string> LibraryIncludesAbovePlatform(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::vector<std::string> found;
    for (const SourceFile& file : SourceFiles(root)) {
        if (file.folder == "platform") continue;
        std::ifstream in(file.path);
        std::smatch match;
        for (std::string line; std::getline(in, line);)
            if (std::regex_search(line, match, include) && PlatformOnlyHeader(match[1]))
                found.push_back(fs::relative(file.path, root).string() + ": " + match[1].str());
    }
    return found;
}

// What a line says before any comment on it.
std::string Code(const std::string& line) { return line.substr(0, line.find("//")); }

TEST(GLBoundary, OnlyGLFilesCallGLAndNoHeaderIncludesIt) {
    static const std::regex gl_call(R"(\bglu?[A-Z]\w*\s*\()");
    static const std::regex gl_header(R"(#\s*include\s*[<"](platform/gl\.h|GL/))");
    const fs::path root = KORVELLE_SOURCE_ROOT;
    for (const auto& [folder, file] : SourceFiles(root)) {
        if (folder == "platform") continue;  // the platform is GL's own place
        const bool gl_file = file.stem().string().ends_with("_gl") && file.extension() == ".cpp";
        std::ifstream in(file);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            const std::string code = Code(line);
            const std::string where = fs::relative(file, root).string() + ":" + std::to_string(number);
            if (!gl_file) {
                EXPECT_FALSE(std::regex_search(code, gl_call)) << where << " calls GL";
            }
            if (file.extension() == ".h") {
                EXPECT_FALSE(std::regex_search(code, gl_header)) << where << " includes GL";
            }
        }
    }
}

TEST(LayerRule, IncludesRunFromTheShowToTheEngineToThePlatform) {
    struct Case {
        const char* from;
        const char* included;
        bool allowed;
    };
    const Case cases[] = {
        {"prismatek", "platform/gl.h", true},
        {"prismatek", "prismatek/core/entity.h", true},
        {"show", "prismatek/commands/prismatek.h", true},
        {"show", "korvelle/pixmapbrush.h", true},
        {"korvelle", "vramsize/vramsize.h", true},
        {"show", "show/state.h", true},
        {"platform", "prismatek/core/entity.h", false},
        {"prismatek", "show/state.h", false},
        {"prismatek", "korvelle/pixmapbrush.h", false},
        {"prismatek", "vramsize/vramsize.h", false},
        {"korvelle", "show/state.h", false},
        {"vramsize", "show/host.h", false},
        {"platform", "resource_0.inc", true},  // generated beside the file
    };
    for (const Case& c : cases) EXPECT_EQ(Allowed(c.from, c.included), c.allowed) << c.from << " -> " << c.included;
}

TEST(LayerRule, OnlyThePlatformIncludesThePictureAndSystemLibraries) {
    struct Case {
        const char* included;
        bool platformOnly;
    };
    const Case cases[] = {
        {"FreeImage.h", true},  {"jpeglib.h", true},        {"jerror.h", true},   {"turbojpeg.h", true},
        {"png.h", true},        {"SDL2/SDL.h", true},       {"SDL.h", true},      {"SDL_scancode.h", true},
        {"pngconf.h", true},    {"platform/pixmap.h", false}, {"string", false}, {"show/setup/png_files.h", false},
    };
    for (const Case& c : cases) EXPECT_EQ(PlatformOnlyHeader(c.included), c.platformOnly) << c.included;
    const fs::path root = KORVELLE_SOURCE_ROOT;
    ASSERT_TRUE(fs::exists(root / "show")) << root;
    for (const std::string& violation : LibraryIncludesAbovePlatform(root)) ADD_FAILURE() << violation;
}

TEST(LayerRule, NoSourceFileIncludesAgainstTheDirection) {
    const fs::path root = KORVELLE_SOURCE_ROOT;
    ASSERT_TRUE(fs::exists(root / "prismatek")) << root;
    for (const std::string& violation : Violations(root)) ADD_FAILURE() << violation;
}

}  // namespace
}  // namespace korvelle_test
