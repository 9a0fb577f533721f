#pragma once
// A picture file decoded and scaled for a texture, as a value: no show state is read or
// written, nothing is logged, so a decode may run on any thread. The caller reports the
// lines and keeps the raw size (LoadScaledPixmap does both for the show's own thread).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/pixmap.h"

namespace korvelle {

// A line the show writes for a decode: to the log (with the memory count in front), or
// to standard output only, as the image library's own messages go.
struct DecodeLine {
    enum class Kind { Log, Console };
    Kind kind = Kind::Log;
    std::string text;
    bool operator==(const DecodeLine&) const = default;
};

struct DecodedPicture {
    // RGBA8888, rows top-down, at the planned texture sides; Null when there is no picture.
    std::shared_ptr<platform::TPixmap> pixels;
    // The picture's own size, turned the way it is shown; 0 x 0 when it was never known.
    std::int32_t rawWidth = 0;
    std::int32_t rawHeight = 0;
    // In the order they arose.
    std::vector<DecodeLine> lines;
};

// The file decoded by its contents and resampled to the sides PlanTextureSides gives for
// `limit` (TextureSizeLimit's figure). Only JPEG, PNG, GIF and BMP content is decoded,
// whatever the name; the file's start is read first, and content of another kind, or a
// header claiming more than a pixel buffer holds, goes no further. Safe to call from several threads at once: each
// decode has its own decoder objects, and the image library's messages are gathered per
// thread.
DecodedPicture DecodeScaledPicture(const std::string& path, float limit);

}  // namespace korvelle
