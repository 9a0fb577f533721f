#pragma once
// Brings a picture to the texture's sides with the bilinear filter of the image library's
// rescale: each new pixel weighs the old pixels under a tent one old pixel wide each way
// when enlarging, and as wide as the shrink factor when shrinking, so a picture made
// smaller is averaged rather than sampled. Rows arrive from the top one at a time, so a
// decoder hands them over as it makes them and the picture is never held whole; what
// comes out is an RGBA8888 buffer with rows from the top.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/pixmap.h"

namespace korvelle {

// How a source row holds its pixels: three bytes (opaque) or four (the fourth alpha),
// red first or blue first.
struct ChannelOrder {
    int bytes = 3;
    bool blueFirst = false;
};

// For each new pixel along one side, the old pixels it weighs: `count` of them from
// `first[i]`, with weights[i * count + k] summing to 1. Every run lies within the old side.
struct FilterTaps {
    int count = 0;
    std::vector<int> first;
    std::vector<float> weights;
};
FilterTaps BilinearTaps(int from, int to);

class PictureResampler {
public:
    // Not Ready when a side is 0 or less or the target buffer cannot be made.
    PictureResampler(int width, int height, ChannelOrder order, int targetWidth, int targetHeight);
    // The next row from the top: width pixels in the channel order given. Rows past the
    // picture's height are ignored.
    void AddRow(const std::uint8_t* row);
    // Whether rows can make a buffer: the sides were sound and the buffer was made.
    bool Ready() const { return target_ != nullptr; }
    // The buffer, once every row has come; Null before.
    std::shared_ptr<platform::TPixmap> Result();

private:
    // Four floats R, G, B, A: the filters work on whole pixels.
    using Pixel = float __attribute__((vector_size(16)));

    const std::uint8_t* ToRgba(const std::uint8_t* row);
    void ResampleAcross(Pixel* into) const;
    void EmitReadyRows();

    int width_, height_;
    ChannelOrder order_;
    std::shared_ptr<platform::TPixmap> target_;
    FilterTaps across_, down_;
    std::vector<Pixel> acrossWeights_;  // across_.weights, each in all four lanes
    std::vector<std::uint8_t> staged_;  // the row in hand as RGBA bytes, when it came otherwise
    std::vector<Pixel> incoming_;       // the row in hand
    std::vector<Pixel> recent_;         // the last down_.count rows, resampled across
    std::vector<const float*> rows_;    // the rows a target row weighs
    std::vector<float> sum_;            // the target row being summed
    int rowsIn_ = 0;
    int rowsOut_ = 0;
};

}  // namespace korvelle
