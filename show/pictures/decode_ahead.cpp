#include "show/pictures/decode_ahead.h"

#include "platform/system.h"
#include "show/base/log.h"
#include "show/pictures/picture_sprite.h"
#include "show/base/state.h"

namespace korvelle {

int DecodeWorkers(const ShowState& state) {
    return state.decodeWorkers < 0 ? DefaultDecodeWorkers() : state.decodeWorkers;
}

namespace {

// Takes a copy of the paths: the count of items is read from them in the same call.
DecodeAhead<DecodedPicture>::Decode DecodeEach(const std::vector<std::string>& paths, float limit) {
    return [paths, limit](std::size_t item) { return DecodeScaledPicture(paths[item], limit); };
}

}  // namespace

PicturesAhead::PicturesAhead(ShowState& state, std::vector<std::string> paths, float quality)
    : state_(state),
      ahead_(paths.size(), DecodeEach(paths, TextureSizeLimit(state, quality)), DecodeWorkers(state)) {}

ScaledPicture PicturesAhead::Take(std::size_t item) {
    DecodedPicture decoded = ahead_.Take(item);
    for (const DecodeLine& line : decoded.lines) {
        if (line.kind == DecodeLine::Kind::Log) logString(state_, line.text);
        else platform::Print(line.text);
    }
    return {std::move(decoded.pixels), decoded.rawWidth, decoded.rawHeight};
}

}  // namespace korvelle
