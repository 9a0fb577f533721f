#pragma once
// A picture file decoded to fit a texture, as a value: nothing is logged and nothing
// outside the call is written, so a decode may run on any thread. The caller gives the
// rule for the texture's sides and turns the outcome into its own messages.

#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "platform/decode_budget.h"
#include "platform/pixmap.h"

namespace platform {

struct TextureSides {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const TextureSides&) const = default;
};

// The sides a picture of width x height (as it is shown) is brought to.
using FitSides = std::function<TextureSides(std::int32_t width, std::int32_t height)>;

struct FittedPicture {
    enum class Outcome {
        Fitted,      // decoded; `pixels` Null only when the sides fit gave cannot be made
        TooLarge,    // the header claims more pixels than a buffer holds
        Unreadable,  // no picture of the four formats, or one that failed to decode
        Stopped,     // stop was requested before the decode ended: nothing is known of it
    };
    Outcome outcome = Outcome::Unreadable;
    // RGBA8888, rows top-down, at the fitted sides.
    std::shared_ptr<TPixmap> pixels;
    // Fitted: the picture's own size, turned the way it is shown. TooLarge: the size the
    // header claims, as stored.
    std::int32_t width = 0;
    std::int32_t height = 0;
    // The image library's messages, in the order they came, as "FreeImage: " + message;
    // for a damaged JPEG libjpeg decoded, its first warning, as the library gives it.
    std::vector<std::string> messages;
};

// The file decoded by its contents and resampled to the sides `fit` gives for the
// picture's size. Only JPEG, PNG, GIF and BMP content is decoded, whatever the name; the
// file's start is read first, and content of another kind, or a header claiming more than
// a pixel buffer holds, goes no further. A JPEG is decoded at the smallest scale that
// still covers the sides, its rows resampled as they come, so no picture of the file's
// own size is ever made. Safe to call from several threads at once: each decode has its
// own decoder objects, and the image library's messages are gathered per thread. With a
// budget, the memory the decode will hold (libjpeg's, or the whole picture the image
// library makes, and the texture) is reserved from it first, and given back as it ends.
// A stop request ends a wait for the budget, a JPEG between libjpeg's steps and the
// resampling of a picture between its rows; the image library's own decode of a PNG, GIF
// or BMP runs to its end first.
FittedPicture DecodePictureToFit(const std::string& path, const FitSides& fit, DecodeBudget* budget = nullptr,
                                 std::stop_token stop = {});

}  // namespace platform
