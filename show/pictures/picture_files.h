#pragma once
// The usable pictures of a folder tree, as the launcher's set generation lists them, and
// the log line of a picture file too large to use, which every loader of pictures writes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvelle {

struct ShowState;

using PictureFileList = std::vector<std::string>;

// Logs that the picture file, too large to be usable, is left out.
void LogOversizedPicture(ShowState& show, const std::string& path);

// Appends folder + "/" + name of every usable picture of the folder and, with `recurse`
// non-zero, of its sub-folders down to level 4 (the folder itself is at `depth`), depth
// first in listing order, until the deadline (0: 5 s from now) passes; the list keeps
// what was found before. Each picture file too large to use that it passes over is logged
// once. Makes the list when it is Null; answers the list.
std::shared_ptr<PictureFileList> GetPictureFileList(ShowState& show, const std::string& folder, std::int32_t recurse,
                                                    std::int32_t depth, std::int32_t deadline,
                                                    std::shared_ptr<PictureFileList> list = nullptr);

}  // namespace korvelle
