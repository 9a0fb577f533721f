#pragma once
// Photo libraries of the size people keep: a folder tree of small real JPEGs, 250 to a
// sub-folder as cameras and phones leave them. Written once into the build folder and
// found there by later runs; a tree whose writing was cut short is written again.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/pictures.h"
#include "support/show_folder.h"

namespace korvelle_bench {

inline constexpr int kPicturesPerRoll = 250;
inline constexpr int kLibraryPictureWidth = 96;
inline constexpr int kLibraryPictureHeight = 72;

// Picture `number` of a library: a hue of its own under a grain, so every file differs
// and each is over the show's least usable size of 2 KiB.
inline korvelle_test::Rgba LibraryPixel(int number, int x, int y) {
    const korvelle_test::Rgba hue{static_cast<std::uint8_t>(40 + number * 37 % 180),
                                  static_cast<std::uint8_t>(40 + number * 61 % 180),
                                  static_cast<std::uint8_t>(40 + number * 89 % 180), 255};
    return korvelle_test::WithGrain(hue, x + number, y, 96);
}

// The library of `count` pictures under the build folder, written when it is not there.
inline std::string LibraryFolder(int count) {
    const std::filesystem::path root =
        std::filesystem::path(KORVELLE_BENCH_CACHE) / ("library " + std::to_string(count));
    const auto complete = root / "complete";
    if (std::filesystem::exists(complete)) return root.string();
    std::fprintf(stderr, "writing %d pictures to %s (once)\n", count, root.c_str());
    std::filesystem::remove_all(root);
    for (int number = 0; number < count; ++number) {
        const auto roll = root / ("Roll " + std::to_string(number / kPicturesPerRoll));
        if (number % kPicturesPerRoll == 0) std::filesystem::create_directories(roll);
        char name[32];
        std::snprintf(name, sizeof name, "IMG_%05d.jpg", number);
        korvelle_test::WriteBytes((roll / name).string(),
                                  korvelle_test::EncodePicture(FIF_JPEG, kLibraryPictureWidth, kLibraryPictureHeight,
                                                               false, [number](int x, int y) {
                                                                   return LibraryPixel(number, x, y);
                                                               }));
    }
    std::ofstream(complete) << count << '\n';
    return root.string();
}

}  // namespace korvelle_bench
