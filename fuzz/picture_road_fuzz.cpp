// Any bytes through the show's JPEG road: the header read for the size and orientation,
// libjpeg decoding at a reduced scale straight into the bilinear resampler, the texture
// turned upright. The first two bytes choose the texture's sides (4 to 256), so small and
// large reductions, and enlargements, are all reached; the rest is the file. Any size the
// header claims is decoded: the decoder's own bounds keep each input cheap.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/picture_header.h"
#include "platform/pixmap_decoders.h"
#include "platform/picture_orientation.h"
#include "platform/picture_resample.h"

namespace {

class ResamplingSink : public platform::JpegRowSink {
public:
    ResamplingSink(int width, int height) : width_(width), height_(height) {}
    bool Begin(int width, int height) override {
        resampler_.emplace(width, height, platform::ChannelOrder{4, false}, width_, height_);
        return resampler_->Ready();
    }
    void Row(const std::uint8_t* rgba) override { resampler_->AddRow(rgba); }
    std::shared_ptr<platform::TPixmap> Result() { return resampler_ ? resampler_->Result() : nullptr; }

private:
    int width_, height_;
    std::optional<platform::PictureResampler> resampler_;
};

// 4 to 256 in steps of 4: the sides of a texture, small enough that resampling one does
// not hold the target back (the ratios of reduction and enlargement are what it reaches).
int SideFrom(std::uint8_t byte) { return (byte % 64 + 1) * 4; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    ResamplingSink sink(SideFrom(data[0]), SideFrom(data[1]));
    const platform::PixmapBytes file(data + 2, size - 2);
    const platform::PictureHeader header = platform::PeekJpegHeader(file);
    const platform::JpegDecode outcome = platform::DecodeJpegCovering(file, SideFrom(data[0]), SideFrom(data[1]), sink);
    if (outcome == platform::JpegDecode::Decoded || outcome == platform::JpegDecode::Damaged) {
        const auto texture = platform::TurnUpright(sink.Result(), header.orientation);
        if (texture) {
            // The last pixel of the last row: a buffer smaller than its sides shows here.
            volatile std::uint32_t last = texture->ReadPixel(texture->width - 1, texture->height - 1);
            (void)last;
        }
    }
    return 0;
}
