#pragma once
// The show folder the soak plays when it is given none: four sets in a ring over six
// picture folders, two background folders, fly-by pictures in the tools set, two menus
// and one single picture file named by a set. The sets together hold more pictures than
// the sprite limit, so the show, loading on demand, evicts folders and loads them again
// on every round; their shapes take in the formations and the tracked camera paths.

#include <filesystem>
#include <string>
#include <vector>

#include "support/show_folder.h"

namespace korvelle_soak {

using korvelle_test::Rgba;

inline constexpr int kPoolCount = 6;
inline constexpr int kPicturesPerPool = 20;

// Each picture folder has a hue of its own; each picture in it its own stripes.
inline korvelle_test::FolderPixelFn PoolPicture(int pool) {
    const Rgba hues[] = {{200, 70, 60, 255},  {70, 180, 80, 255},  {60, 90, 200, 255},
                         {210, 190, 60, 255}, {170, 70, 190, 255}, {60, 190, 190, 255}};
    const Rgba hue = hues[pool % 6];
    return [hue](int number, int x, int y) {
        const bool stripe = ((x + y) / (8 + 2 * number)) % 2 == 0;
        Rgba c = hue;
        if (stripe)
            for (int k = 0; k < 3; ++k) c[k] = static_cast<std::uint8_t>(c[k] / 2);
        return korvelle_test::WithGrain(c, x, y);
    };
}

inline korvelle_test::FolderPixelFn SkyPicture(Rgba top) {
    return [top](int, int x, int y) {
        Rgba c = top;
        for (int k = 0; k < 3; ++k) c[k] = static_cast<std::uint8_t>(c[k] * (256 - y / 2) / 256);
        return korvelle_test::WithGrain(c, x, y, 8);
    };
}

inline std::string PoolName(int pool) { return "Pool " + std::string(1, static_cast<char>('A' + pool)); }

inline void WriteSoakFolder(const std::filesystem::path& root) {
    // Texture quality 4, a 160 x 120 window at 60 Hz, 128 MiB of video memory, pictures
    // loaded when their set comes on, at most 70 sprites, 64 MiB of managed memory.
    korvelle_test::WriteShowBase(root, {"4", "0", "160", "120", "60", "128", "1", "70", "64"});
    for (int pool = 0; pool < kPoolCount; ++pool)
        korvelle_test::WritePictureFolder(root / "Pictures" / PoolName(pool), kPicturesPerPool, 256, 192,
                                          PoolPicture(pool));
    korvelle_test::WritePictureFolder(root / "Pictures/Skies", 3, 512, 256, SkyPicture({90, 140, 230, 255}));
    korvelle_test::WritePictureFolder(root / "Pictures/Dusk", 2, 512, 256, SkyPicture({230, 120, 60, 255}));
    korvelle_test::WritePictureFolder(root / "Pictures/Flyers", 2, 256, 192, PoolPicture(3));
    korvelle_test::WritePictureFolder(root / "Pictures/Loose", 1, 300, 200, PoolPicture(4));
    korvelle_test::WritePictureFolder(root / "Menus/Alpha", 5, 128, 96, PoolPicture(0));
    korvelle_test::WritePictureFolder(root / "Menus/Beta", 5, 128, 96, PoolPicture(1));

    korvelle_test::WriteShowSet(root, "Tools", {"Flyers", "Skies", "", "0", "Harbour", "0"});
    korvelle_test::WriteShowSet(root, "Harbour", {"Pool A, Pool B", "Skies", "1, 9, 14", "20", "Meadow", "1"});
    korvelle_test::WriteShowSet(root, "Meadow", {"Pool C, Pool D", "Dusk", "4, 11, 17", "20", "Orchard", "0"});
    korvelle_test::WriteShowSet(root, "Orchard", {"Pool E, Pool F", "Skies, Dusk", "7, 12, 13, 16", "15", "Quarry", "1"});
    korvelle_test::WriteShowSet(root, "Quarry",
                                {"Pool A, Pool D, Pictures/Loose/picture 0.png", "Dusk", "8, 10, 15, 2, 3, 5, 6", "12",
                                 "Harbour", "0"});
}

}  // namespace korvelle_soak
