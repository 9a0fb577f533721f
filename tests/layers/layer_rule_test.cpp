// The layers include one way only: platform <- engine (prismatek/) <- show (show/, with
// korvelle/ and vramsize/ beside it), and nothing includes show/ but the show itself.
// Inside the engine and the show the folders are layers too, in the order their build
// files state. Every source file's includes are read and held to those rules. Above the
// platform, GL is called only in files named *_gl.cpp, no header brings in the GL headers,
// and no file includes the picture libraries or the window and input library: decoding
// and the system are the platform's.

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

// The folders inside the engine and the show, in their direction of use; folders of one
// level may include one another. A file directly in prismatek/ or show/ is that part's
// top. prismatek/CMakeLists.txt states the engine's order:
//   core + surfaces <- meshes <- collision/animation/debug <- commands
// and the show's is base <- pictures <- choreography <- programme <- loop <- the program.
const std::map<std::string, int> kInnerLevels = {
    {"prismatek/core", 0},      {"prismatek/surfaces", 0}, {"prismatek/meshes", 1},
    {"prismatek/collision", 2}, {"prismatek/animation", 2}, {"prismatek/debug", 2},
    {"prismatek/commands", 3},  {"prismatek", 3},
    {"show/base", 0},           {"show/pictures", 1},      {"show/choreography", 2},
    {"show/programme", 3},      {"show/loop", 4},          {"show", 5},
};

// The two leaves of later folders that the engine's meshes use, as its build file says:
// the key tracks a bone holds and the collision library's flat records.
const std::pair<std::string, std::string> kEngineExceptions[] = {
    {"prismatek/meshes", "prismatek/animation/animation_keys.h"},
    {"prismatek/meshes", "prismatek/collision/library/flat.h"},
};

// "prismatek/meshes" for "prismatek/meshes/mesh.h", "show" for "show/program.h".
std::string InnerFolder(const std::string& path) {
    const auto first = path.find('/');
    if (first == std::string::npos) return path;
    const auto second = path.find('/', first + 1);
    if (second == std::string::npos) return path.substr(0, first);
    return path.substr(0, second);
}

std::string TopFolder(const std::string& path) { return path.substr(0, path.find('/')); }

// Whether the file at `from` (a path from the source root) may include `included` by the
// order of the folders inside the engine and the show.
bool InnerAllowed(const std::string& from, const std::string& included) {
    const std::string top = TopFolder(from);
    if (top != TopFolder(included) || (top != "prismatek" && top != "show")) return true;
    const std::string from_folder = InnerFolder(from), to_folder = InnerFolder(included);
    for (const auto& [folder, prefix] : kEngineExceptions)
        if (from_folder == folder && included.starts_with(prefix)) return true;
    const auto from_level = kInnerLevels.find(from_folder), to_level = kInnerLevels.find(to_folder);
    if (from_level == kInnerLevels.end() || to_level == kInnerLevels.end()) return false;  // a folder in no layer
    return to_level->second <= from_level->second;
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

// "file: included" for every include against the rules.
std::vector<std::string> Violations(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> found;
    for (const SourceFile& file : SourceFiles(root)) {
        const std::string from = fs::relative(file.path, root).generic_string();
        std::ifstream in(file.path);
        std::smatch match;
        for (std::string line; std::getline(in, line);)
            if (std::regex_search(line, match, include) &&
                (!Allowed(file.folder, match[1]) || !InnerAllowed(from, match[1])))
                found.push_back(from + ": " + match[1].str());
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

// An include, from a folder or file, and whether the rule allows it.
struct Case {
    const char* from;
    const char* included;
    bool allowed;
};

TEST(LayerRule, IncludesRunFromTheShowToTheEngineToThePlatform) {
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
        {"pngconf.h", true},    {"platform/pixmap.h", false}, {"string", false}, {"show/pictures/png_files.h", false},
    };
    for (const Case& c : cases) EXPECT_EQ(PlatformOnlyHeader(c.included), c.platformOnly) << c.included;
    const fs::path root = KORVELLE_SOURCE_ROOT;
    ASSERT_TRUE(fs::exists(root / "show")) << root;
    for (const std::string& violation : LibraryIncludesAbovePlatform(root)) ADD_FAILURE() << violation;
}

TEST(LayerRule, FoldersInsideTheEngineAndTheShowIncludeInTheirOrder) {
    const Case cases[] = {
        {"prismatek/meshes/mesh.cpp", "prismatek/core/entity.h", true},
        {"prismatek/core/entity.cpp", "prismatek/surfaces/brush.h", true},
        {"prismatek/surfaces/brush.cpp", "prismatek/core/entity.h", true},
        {"prismatek/animation/model.cpp", "prismatek/collision/library/flat.h", true},
        {"prismatek/commands/prismatek.h", "prismatek/prismatek.h", true},
        {"prismatek/meshes/bone.h", "prismatek/animation/animation_keys.h", true},
        {"prismatek/meshes/mesh_edit.cpp", "prismatek/collision/library/flat.h", true},
        {"prismatek/core/entity.cpp", "prismatek/meshes/mesh.h", false},
        {"prismatek/meshes/bone.h", "prismatek/animation/model_loader.h", false},
        {"prismatek/meshes/mesh.cpp", "prismatek/collision/pick.h", false},
        {"prismatek/meshes/mesh.cpp", "prismatek/collision/library/geometry.h", false},
        {"prismatek/debug/panels.cpp", "prismatek/commands/prismatek.h", false},
        {"prismatek/core/entity.cpp", "prismatek/prismatek.h", false},
        {"prismatek/newpart/thing.cpp", "prismatek/core/entity.h", false},
        {"show/loop/menus.cpp", "show/base/state.h", true},
        {"show/program.cpp", "show/loop/entry_paths.h", true},
        {"show/programme/programme.cpp", "show/choreography/image_set.h", true},
        {"show/choreography/element.cpp", "show/pictures/picture_sprite.h", true},
        {"show/base/state.h", "show/pictures/picture_sprite.h", false},
        {"show/pictures/picture_pool.cpp", "show/choreography/element.h", false},
        {"show/choreography/camera_paths.cpp", "show/programme/programme.h", false},
        {"show/programme/start_end.cpp", "show/loop/menus.h", false},
        {"show/loop/menus.cpp", "show/program.h", false},
        {"show/setup/image_set.cpp", "show/base/state.h", false},
        {"show/loop/menus.cpp", "prismatek/commands/prismatek.h", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InnerAllowed(c.from, c.included), c.allowed) << c.from << " -> " << c.included;
}

TEST(LayerRule, NoSourceFileIncludesAgainstTheDirection) {
    const fs::path root = KORVELLE_SOURCE_ROOT;
    ASSERT_TRUE(fs::exists(root / "prismatek")) << root;
    for (const std::string& violation : Violations(root)) ADD_FAILURE() << violation;
}

}  // namespace
}  // namespace korvelle_test
