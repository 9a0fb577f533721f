/*
 * Turns a picture file into a pixel buffer sized for a texture, plus the lines the show writes
 * about it. TextureSizeLimit turns a quality into the largest texture side, and PlanTextureSides
 * picks target sides within that limit. DecodeScaledPicture hands that plan to the platform
 * decoder and turns its outcome into a DecodedPicture without touching show state.
 * LoadScaledPixmap is the path on the show's thread: it takes the limit from the settings,
 * decodes, then writes each gathered line before returning the buffer with its raw size.
 */
#include "show/pictures/picture_load.h"

#include <algorithm>
#include <utility>

#include "korvelle/filehidden.h"
#include "platform/system.h"
#include "prismatek/surfaces/texture.h"
#include "show/base/log.h"
#include "show/base/state.h"

namespace korvelle {
namespace {

// Past this many doublings of 64 the limit exceeds every side Pow2Size can give.
constexpr std::int32_t kMaxQualitySteps = 24;

std::string TooLargeLine(std::int32_t width, std::int32_t height, const std::string& path) {
    return "Picture too large (" + std::to_string(width) + " x " + std::to_string(height) + " pixels) in file " + path;
}

}  // namespace

std::int32_t Pow2Size(std::int32_t n) { return prismatek::TTexture::Pow2Size(n); }

float TextureSizeLimit(const ShowState& show, float quality) {
    // A quality of 0 or more counts, truncated; a negative one (or not a number) asks for
    // the setting. Held to the steps that can matter, so no conversion overflows.
    std::int32_t steps = show.settings.textureQuality;
    // A quality of 2.9 gives 2 steps and a limit of 256, and a quality of 30 is held to 24 steps.
    // A NaN fails the comparison and keeps the setting.
    if (quality >= 0.0f) steps = quality >= kMaxQualitySteps ? kMaxQualitySteps : static_cast<std::int32_t>(quality);
    // The setting is held to 24 steps too. A setting of 0 or less leaves the loop unrun, so the
    // limit stays 64.
    steps = std::min(steps, kMaxQualitySteps);
    float limit = 64.0f;
    for (std::int32_t i = 0; i < steps; ++i) limit *= 2.0f;
    return limit;
}

TextureSides PlanTextureSides(std::int32_t width, std::int32_t height, float limit) {
    std::int32_t pw = Pow2Size(width), ph = Pow2Size(height);
    // A picture of 300 x 200 at limit 256 goes up to 512 x 256, then halves once to 256 x 128.
    if (pw != width || ph != height) {
        // Halving stops at 1: a long thin picture keeps a row rather than vanishing.
        while (static_cast<float>(pw) > limit || static_cast<float>(ph) > limit) {
            pw = std::max(1, pw / 2);
            ph = std::max(1, ph / 2);
        }
        return {pw, ph};
    }
    // Power-of-two sides within the limit stay as they are. Over it, the longer side becomes the
    // limit and the shorter one is scaled in 64-bit arithmetic, so 2048 x 1024 at limit 512 gives
    // 512 x 256.
    if (static_cast<float>(width) <= limit && static_cast<float>(height) <= limit) return {width, height};
    const auto longest = static_cast<std::int64_t>(limit);
    const auto shorter = [&](std::int64_t side, std::int64_t longer) {
        return static_cast<std::int32_t>(std::max<std::int64_t>(1, side * longest / longer));
    };
    if (width >= height) return {static_cast<std::int32_t>(longest), shorter(height, width)};
    return {shorter(width, height), static_cast<std::int32_t>(longest)};
}

DecodedPicture DecodeScaledPicture(const std::string& path, float limit, platform::DecodeBudget* budget,
                                   std::stop_token stop) {
    DecodedPicture decoded;
    // A hidden file yields an empty result with no lines, before any decode is tried.
    if (FileHidden(path)) return decoded;
    platform::FittedPicture fitted = platform::DecodePictureToFit(
        path, [limit](std::int32_t width, std::int32_t height) { return PlanTextureSides(width, height, limit); },
        budget, std::move(stop));
    // Returning here, before the messages are copied, is what makes a stopped decode leave no
    // lines at all.
    if (fitted.outcome == platform::FittedPicture::Outcome::Stopped) return decoded;
    // The library's messages come first, as Console lines, ahead of the Log line that the outcome
    // may add.
    for (std::string& message : fitted.messages)
        decoded.lines.push_back({DecodeLine::Kind::Console, std::move(message)});
    switch (fitted.outcome) {
        case platform::FittedPicture::Outcome::Fitted:
            decoded.pixels = std::move(fitted.pixels);
            // The raw size is set only for a fitted picture, so every other outcome keeps 0 x 0.
            decoded.rawWidth = fitted.width;
            decoded.rawHeight = fitted.height;
            break;
        case platform::FittedPicture::Outcome::TooLarge:
            decoded.lines.push_back({DecodeLine::Kind::Log, TooLargeLine(fitted.width, fitted.height, path)});
            break;
        case platform::FittedPicture::Outcome::Unreadable:
            decoded.lines.push_back({DecodeLine::Kind::Log, "Failed to load FreeImage with file " + path});
            break;
        case platform::FittedPicture::Outcome::Stopped: break;
    }
    return decoded;
}

ScaledPicture LoadScaledPixmap(ShowState& show, const std::string& path, float quality) {
    DecodedPicture decoded = DecodeScaledPicture(path, TextureSizeLimit(show, quality));
    for (const DecodeLine& line : decoded.lines) {
        // Lines are written in the order they were gathered, so the library's messages precede the
        // show's log line.
        if (line.kind == DecodeLine::Kind::Log)
            logString(show, line.text);
        else
            platform::Print(line.text);
    }
    return {std::move(decoded.pixels), decoded.rawWidth, decoded.rawHeight};
}

}  // namespace korvelle
