// Any bytes through the show's JPEG road: libjpeg decoding at a reduced scale straight into
// the bilinear resampler. The first two bytes choose the texture's sides, so small and
// large reductions, and enlargements, are all reached; the rest is the file.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/pixmap_decoders.h"
#include "show/setup/picture_resample.h"

namespace {

class ResamplingSink : public platform::JpegRowSink {
public:
    ResamplingSink(int width, int height) : width_(width), height_(height) {}
    bool Begin(int width, int height) override {
        resampler_.emplace(width, height, korvelle::ChannelOrder{4, false}, width_, height_);
        return resampler_->Ready();
    }
    void Row(const std::uint8_t* rgba) override { resampler_->AddRow(rgba); }
    std::shared_ptr<platform::TPixmap> Result() { return resampler_ ? resampler_->Result() : nullptr; }

private:
    int width_, height_;
    std::optional<korvelle::PictureResampler> resampler_;
};

// 4 to 1024 in steps of 4: the sides a texture of the show can have and more.
int SideFrom(std::uint8_t byte) { return (byte + 1) * 4; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    ResamplingSink sink(SideFrom(data[0]), SideFrom(data[1]));
    const platform::PixmapBytes file(data + 2, size - 2);
    if (platform::DecodeJpegCovering(file, SideFrom(data[0]), SideFrom(data[1]), sink)) {
        const auto texture = sink.Result();
        if (texture) {
            // The last pixel of the last row: a buffer smaller than its sides shows here.
            volatile std::uint32_t last = texture->ReadPixel(texture->width - 1, texture->height - 1);
            (void)last;
        }
    }
    return 0;
}
