#include "show/pictures/decode_ahead.h"

#include <optional>
#include <utility>

#include "platform/system.h"
#include "show/base/host.h"
#include "show/base/log.h"
#include "show/pictures/picture_sprite.h"
#include "show/base/state.h"

namespace korvelle {

int DecodeWorkers(const ShowState& show) {
    return show.road.decodeWorkers < 0 ? DefaultDecodeWorkers() : show.road.decodeWorkers;
}

namespace {

// Takes a copy of the paths: the count of items is read from them in the same call. The
// budget is the show's, so the decodes of loads inside one another share it; each decode
// holds it alive until the workers are gone.
DecodeAhead<DecodedPicture>::Decode DecodeEach(const std::vector<std::string>& paths, float limit,
                                               std::shared_ptr<platform::DecodeBudget> budget) {
    return [paths, limit, budget](std::size_t item, std::stop_token stop) {
        return DecodeScaledPicture(paths[item], limit, budget.get(), std::move(stop));
    };
}

}  // namespace

PicturesAhead::PicturesAhead(ShowState& show, std::vector<std::string> paths, float quality)
    : show_(show),
      ahead_(paths.size(), DecodeEach(paths, TextureSizeLimit(show, quality), show.road.decodeBudget),
             DecodeWorkers(show)) {}

ScaledPicture PicturesAhead::Take(std::size_t item) {
    std::optional<DecodedPicture> taken = ahead_.Take(item, [this] { return EscapePressed(show_.host); });
    if (!taken) {
        escaped_ = true;
        return {};
    }
    DecodedPicture& decoded = *taken;
    for (const DecodeLine& line : decoded.lines) {
        if (line.kind == DecodeLine::Kind::Log) logString(show_, line.text);
        else platform::Print(line.text);
    }
    return {std::move(decoded.pixels), decoded.rawWidth, decoded.rawHeight};
}

}  // namespace korvelle
