#pragma once
// A picture file loaded for the show: the platform decodes it to fit a texture, the show
// plans the texture's sides, refuses hidden files and words the lines it logs.

#include <cstdint>
#include <stop_token>
#include <string>
#include <vector>

#include "platform/picture_decode.h"
#include "show/pictures/scaled_picture.h"

namespace korvelle {

struct ShowState;

using platform::TextureSides;

// The largest texture side for a quality: 64 doubled trunc(quality) times, or
// textureQuality times for a negative quality (or not a number).
float TextureSizeLimit(const ShowState& show, float quality);

// The sides a picture of width x height is brought to under the limit: a side that is
// not a power of two sends both up to powers of two, halved together (never below 1)
// while either exceeds the limit; power-of-two sides over the limit shrink to a longer
// side of the limit, aspect kept; others stay.
TextureSides PlanTextureSides(std::int32_t width, std::int32_t height, float limit);

// The smallest power of two not below n; 1 for n of 1 or less.
std::int32_t Pow2Size(std::int32_t n);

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

// The file decoded and resampled to the sides PlanTextureSides gives for `limit`
// (TextureSizeLimit's figure), with the lines the show writes for it: nothing for a
// hidden file, "Picture too large ..." for one claiming too many pixels, "Failed to load
// FreeImage with file ..." for one that is no picture. Reads no show state, so it may run
// on any thread; with a budget, the decode's memory is reserved from it (see
// platform/decode_budget.h). A decode stopped on the way (see DecodePictureToFit) gives no
// picture and no line: the load that no longer wants it says nothing of it.
DecodedPicture DecodeScaledPicture(const std::string& path, float limit, platform::DecodeBudget* budget = nullptr,
                                   std::stop_token stop = {});

// The picture decoded by its contents and resampled to the planned sides, as an RGBA8888
// buffer whose rows run top-down, with its raw size; no buffer for a hidden file
// (silently), and, with a log line, for a file that is no picture or claims too many
// pixels. DecodeScaledPicture's work, its lines reported on the show's thread.
ScaledPicture LoadScaledPixmap(ShowState& show, const std::string& path, float quality);

}  // namespace korvelle
