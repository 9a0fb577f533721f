#include "platform/picture_resample.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

// The weights of one new pixel over the old ones from `first`.
void PlaceTaps(FilterTaps& taps, int index, int from, double centre, double radius, double stretch) {
    // Old pixel j is centred at j + 0.5; only those strictly inside the tent weigh.
    const int lo = std::max(0, static_cast<int>(std::floor(centre - 0.5 - radius)) + 1);
    const int hi = std::min(from, static_cast<int>(std::ceil(centre - 0.5 + radius)));
    const int first = std::max(0, std::min(lo, from - taps.count));
    float* weights = &taps.weights[static_cast<std::size_t>(index) * taps.count];
    double total = 0;
    for (int j = lo; j < hi && j - first < taps.count; ++j) {
        const double w = std::max(0.0, 1.0 - std::abs(centre - (j + 0.5)) * stretch);
        weights[j - first] = static_cast<float>(w);
        total += w;
    }
    taps.first[index] = first;
    // The tent's radius is at least 1, so the old pixel nearest its centre weighs at
    // least a half: the total is never 0.
    for (int k = 0; k < taps.count; ++k) weights[k] = static_cast<float>(weights[k] / total);
}

}  // namespace

FilterTaps BilinearTaps(int from, int to) {
    FilterTaps taps;
    if (from <= 0 || to <= 0) return taps;
    const double scale = static_cast<double>(to) / from;
    // Shrinking widens the tent by the factor, so every old pixel counts.
    const double radius = scale < 1 ? 1 / scale : 1;
    const double stretch = scale < 1 ? scale : 1;
    // Old pixels strictly inside a tent of this radius: at most 2 x radius of them.
    taps.count = static_cast<int>(std::min<double>(from, std::ceil(2 * radius)));
    taps.first.resize(static_cast<std::size_t>(to));
    taps.weights.assign(static_cast<std::size_t>(to) * taps.count, 0.0f);
    for (int i = 0; i < to; ++i) PlaceTaps(taps, i, from, (i + 0.5) / scale, radius, stretch);
    return taps;
}

PictureResampler::PictureResampler(int width, int height, ChannelOrder order, int targetWidth, int targetHeight)
    : width_(width), height_(height), order_(order) {
    if (width <= 0 || height <= 0 || (order.bytes != 3 && order.bytes != 4)) return;
    target_ = platform::TPixmap::Create(targetWidth, targetHeight, platform::PixelFormat::RGBA8888);
    if (!target_) return;
    across_ = BilinearTaps(width, targetWidth);
    down_ = BilinearTaps(height, targetHeight);
    acrossWeights_.reserve(across_.weights.size());
    for (const float w : across_.weights) acrossWeights_.push_back(Pixel{w, w, w, w});
    if (order.bytes != 4 || order.blueFirst) staged_.resize(static_cast<std::size_t>(width) * 4);
    incoming_.resize(static_cast<std::size_t>(width));
    recent_.resize(static_cast<std::size_t>(down_.count) * targetWidth);
    rows_.resize(static_cast<std::size_t>(down_.count));
    sum_.resize(static_cast<std::size_t>(targetWidth) * 4);
}

// The loops below run over plain arrays, one channel after another, so that the
// compiler turns them into vector instructions.

void PictureResampler::AddRow(const std::uint8_t* row) {
    if (!target_ || rowsIn_ >= height_) return;
    const std::uint8_t* rgba = staged_.empty() ? row : ToRgba(row);
    float* floats = reinterpret_cast<float*>(incoming_.data());
    const std::size_t values = static_cast<std::size_t>(width_) * 4;
    for (std::size_t i = 0; i < values; ++i) floats[i] = rgba[i];
    const std::size_t slot = static_cast<std::size_t>(rowsIn_ % down_.count);
    ResampleAcross(&recent_[slot * static_cast<std::size_t>(target_->width)]);
    ++rowsIn_;
    EmitReadyRows();
}

const std::uint8_t* PictureResampler::ToRgba(const std::uint8_t* row) {
    const int bytes = order_.bytes;
    const int red = order_.blueFirst ? 2 : 0, blue = 2 - red;
    std::uint8_t* out = staged_.data();
    for (int x = 0; x < width_; ++x, row += bytes, out += 4) {
        out[0] = row[red];
        out[1] = row[1];
        out[2] = row[blue];
        out[3] = bytes == 4 ? row[3] : 255;
    }
    return staged_.data();
}

std::shared_ptr<platform::TPixmap> PictureResampler::Result() {
    return target_ && rowsOut_ == target_->height ? target_ : nullptr;
}

namespace {

// One row across: each target pixel sums `count` old ones under its weights (each
// weight given as a whole pixel of four equal lanes). A count known when compiling,
// as the common ones are, unrolls.
template <int Fixed, typename Pixel>
void SumAcross(const Pixel* in, Pixel* out, int width, const int* first, const Pixel* weights, int count) {
    if constexpr (Fixed > 0) count = Fixed;
    for (int x = 0; x < width; ++x, weights += count) {
        const Pixel* from = in + first[x];
        // Two sums, so that each addition need not wait for the one before.
        Pixel even = weights[0] * from[0], odd = {0, 0, 0, 0};
        int k = 1;
        for (; k + 1 < count; k += 2) {
            odd += weights[k] * from[k];
            even += weights[k + 1] * from[k + 1];
        }
        if (k < count) odd += weights[k] * from[k];
        out[x] = even + odd;
    }
}

// One target row down from `count` rows under their weights, rounded to bytes. Weights
// are never negative and sum to 1, so every sum lies within 0..255 and needs no clamping.
template <int Fixed>
void SumDown(const float* const* rows, const float* weights, int count, float* sum, std::uint8_t* __restrict out,
             std::size_t values) {
    if constexpr (Fixed > 0) {
        const float* in[Fixed];
        float w[Fixed];
        for (int k = 0; k < Fixed; ++k) {
            in[k] = rows[k];
            w[k] = weights[k];
        }
        for (std::size_t i = 0; i < values; ++i) {
            float s = 0.5f;  // so that truncation rounds
            for (int k = 0; k < Fixed; ++k) s += w[k] * in[k][i];
            out[i] = static_cast<std::uint8_t>(static_cast<int>(s));
        }
    } else {
        for (std::size_t i = 0; i < values; ++i) sum[i] = 0.5f + weights[0] * rows[0][i];
        for (int k = 1; k < count; ++k)
            for (std::size_t i = 0; i < values; ++i) sum[i] += weights[k] * rows[k][i];
        for (std::size_t i = 0; i < values; ++i) out[i] = static_cast<std::uint8_t>(static_cast<int>(sum[i]));
    }
}

}  // namespace

void PictureResampler::ResampleAcross(Pixel* into) const {
    const int width = target_->width, count = across_.count;
    const Pixel* in = incoming_.data();
    const int* first = across_.first.data();
    const Pixel* weights = acrossWeights_.data();
    switch (count) {
        case 1: SumAcross<1>(in, into, width, first, weights, count); break;
        case 2: SumAcross<2>(in, into, width, first, weights, count); break;
        case 3: SumAcross<3>(in, into, width, first, weights, count); break;
        case 4: SumAcross<4>(in, into, width, first, weights, count); break;
        default: SumAcross<0>(in, into, width, first, weights, count); break;
    }
}

// A target row is made as soon as the last old row it weighs has come.
void PictureResampler::EmitReadyRows() {
    const int count = down_.count;
    const std::size_t width = static_cast<std::size_t>(target_->width);
    const std::size_t values = width * 4;
    while (rowsOut_ < target_->height && down_.first[rowsOut_] + count <= rowsIn_) {
        const float* weights = &down_.weights[static_cast<std::size_t>(rowsOut_) * count];
        // Only the rows under the tent; the others weigh 0.
        int lo = 0, hi = count;
        while (lo < hi && weights[lo] == 0) ++lo;
        while (hi > lo && weights[hi - 1] == 0) --hi;
        for (int k = lo; k < hi; ++k) {
            const std::size_t slot = static_cast<std::size_t>((down_.first[rowsOut_] + k) % count);
            rows_[k - lo] = reinterpret_cast<const float*>(&recent_[slot * width]);
        }
        std::uint8_t* out = target_->PixelPtr(0, rowsOut_);
        const int used = hi - lo;
        switch (used) {
            case 1: SumDown<1>(rows_.data(), weights + lo, used, sum_.data(), out, values); break;
            case 2: SumDown<2>(rows_.data(), weights + lo, used, sum_.data(), out, values); break;
            case 3: SumDown<3>(rows_.data(), weights + lo, used, sum_.data(), out, values); break;
            default: SumDown<0>(rows_.data(), weights + lo, used, sum_.data(), out, values); break;
        }
        ++rowsOut_;
    }
}

}  // namespace platform
