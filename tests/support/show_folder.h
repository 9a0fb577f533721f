#pragma once
// A whole show folder as a user sets one up beside the program: "Settings.txt", the
// show's own pictures in "Data", "Tools.set", set files in "Sets", picture folders in
// "Pictures", menu folders in "Menus" and an empty "Logs"; and the program's run over
// the working folder, started as main.cpp starts it. Programs that write pictures link
// ${KORVELLE_PICTURE_WRITER_LIBS} and define KORVELLE_ASSETS (the show's own pictures).

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "show/program.h"
#include "show/base/state.h"
#include "support/pictures.h"
#include "support/settings_file.h"

namespace korvelle_test {

// The colour of pixel (x, y) of picture `number` of a folder.
using FolderPixelFn = std::function<Rgba(int number, int x, int y)>;

inline void WriteTextFile(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << SettingsText(lines);
}

// "Settings.txt", "Logs" and the spark and button pictures the show loads from "Data".
inline void WriteShowBase(const std::filesystem::path& root, const std::vector<std::string>& settings) {
    WriteTextFile(root / "Settings.txt", settings);
    std::filesystem::create_directories(root / "Logs");
    std::filesystem::create_directories(root / "Data");
    for (const char* name : {"spark.png", "Close Menu.png", "Show Menus.png", "Hide Menus.png"})
        std::filesystem::copy_file(std::filesystem::path(KORVELLE_ASSETS) / "Data" / name, root / "Data" / name,
                                   std::filesystem::copy_options::overwrite_existing);
}

// A set file of the six lines (or "Tools.set" when `name` is "Tools", beside the program).
inline void WriteShowSet(const std::filesystem::path& root, const std::string& name,
                         const std::vector<std::string>& lines) {
    WriteTextFile(name == "Tools" ? root / "Tools.set" : root / "Sets" / (name + ".set"), lines);
}

// The colour with a fixed grain of up to `amount` per channel laid over it: the show takes
// no picture file of 2 KiB or less, and a flat colour compresses below that.
inline Rgba WithGrain(Rgba colour, int x, int y, int amount = 24) {
    const unsigned hash = (static_cast<unsigned>(x) * 73856093u) ^ (static_cast<unsigned>(y) * 19349663u);
    const int grain = static_cast<int>(hash % static_cast<unsigned>(amount + 1)) - amount / 2;
    for (int k = 0; k < 3; ++k) colour[k] = static_cast<std::uint8_t>(std::clamp(colour[k] + grain, 0, 255));
    return colour;
}

// `count` pictures of width x height in `folder`, every third one a JPEG, the others PNGs.
inline void WritePictureFolder(const std::filesystem::path& folder, int count, int width, int height,
                               const FolderPixelFn& pixel) {
    std::filesystem::create_directories(folder);
    for (int number = 0; number < count; ++number) {
        const auto at = [&](int x, int y) { return pixel(number, x, y); };
        const bool jpeg = number % 3 == 2;
        const std::string file = "picture " + std::to_string(number) + (jpeg ? ".jpg" : ".png");
        WriteBytes((folder / file).string(), EncodePicture(jpeg ? FIF_JPEG : FIF_PNG, width, height, false, at));
    }
}

// Runs the program over the working folder as main.cpp runs it, on the state's host.
inline int RunProgram(korvelle::ShowState& show) {
    return korvelle::KorvelleMain(show);
}

}  // namespace korvelle_test
