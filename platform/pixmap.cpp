/*
 * Holds and reshapes pixel buffers whose bytes live in shared storage that views can also point
 * into. Every format change goes through one 32-bit ARGB value: Decode reads a pixel into it and
 * Encode writes it back, so Convert, ReadPixel, WritePixel, MaskColor and Clear all share those
 * two switches. Create allocates tightly packed rows, while Window makes a view that keeps its
 * parent's pitch and a share of its storage. Resize blends in RGBA8888 and then converts back to
 * the caller's format.
 */
#include "platform/pixmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/files.h"
#include "platform/pixmap_decoders.h"

namespace platform {
namespace {

// Packs channels as alpha, red, green, blue from the high byte down; each argument is expected to
// fit in 8 bits, since none is masked.
constexpr std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}
constexpr std::uint8_t A(std::uint32_t argb) { return static_cast<std::uint8_t>(argb >> 24); }
constexpr std::uint8_t R(std::uint32_t argb) { return static_cast<std::uint8_t>(argb >> 16); }
constexpr std::uint8_t G(std::uint32_t argb) { return static_cast<std::uint8_t>(argb >> 8); }
constexpr std::uint8_t B(std::uint32_t argb) { return static_cast<std::uint8_t>(argb); }

// A8 reads as white carrying the stored alpha, and I8 as an opaque grey; a format outside the
// switch reads as 0, transparent black.
std::uint32_t Decode(const std::uint8_t* p, PixelFormat format) {
    switch (format) {
        case PixelFormat::A8: return Argb(p[0], 0xFF, 0xFF, 0xFF);
        case PixelFormat::I8: return Argb(0xFF, p[0], p[0], p[0]);
        case PixelFormat::RGB888: return Argb(0xFF, p[0], p[1], p[2]);
        case PixelFormat::BGR888: return Argb(0xFF, p[2], p[1], p[0]);
        case PixelFormat::RGBA8888: return Argb(p[3], p[0], p[1], p[2]);
        case PixelFormat::BGRA8888: return Argb(p[3], p[2], p[1], p[0]);
    }
    return 0;
}

void Encode(std::uint8_t* p, PixelFormat format, std::uint32_t argb) {
    const std::uint8_t a = A(argb), r = R(argb), g = G(argb), b = B(argb);
    switch (format) {
        case PixelFormat::A8: p[0] = a; break;
        // Luma from the weights 299, 587 and 114, with 500 added so the division rounds: pure red
        // gives (255 * 299 + 500) / 1000 = 76.
        case PixelFormat::I8: p[0] = static_cast<std::uint8_t>((r * 299 + g * 587 + b * 114 + 500) / 1000); break;
        case PixelFormat::RGB888: p[0] = r, p[1] = g, p[2] = b; break;
        case PixelFormat::BGR888: p[0] = b, p[1] = g, p[2] = r; break;
        case PixelFormat::RGBA8888: p[0] = r, p[1] = g, p[2] = b, p[3] = a; break;
        case PixelFormat::BGRA8888: p[0] = b, p[1] = g, p[2] = r, p[3] = a; break;
    }
}

// Where a destination pixel's centre falls in the source, as two neighbours and the
// weight of the second.
struct Sample {
    // Both neighbours are clamped to the source, so `second` equals `first` at the last pixel.
    int first;
    int second;
    float weight;
};

// Centres are matched as (i + 0.5) * from / to - 0.5 and clamped to 0..from-1. Shrinking 4 to 2
// gives {0, 1, 0.5} and {2, 3, 0.5}. Enlarging 2 to 4 clamps the first centre from -0.25 to 0
// (weight 0) and the last from 1.25 to 1, with both neighbours 1.
std::vector<Sample> SamplesAlong(int from, int to) {
    std::vector<Sample> samples(to);
    const float step = static_cast<float>(from) / static_cast<float>(to);
    for (int i = 0; i < to; ++i) {
        const float at = std::clamp((static_cast<float>(i) + 0.5f) * step - 0.5f, 0.0f, static_cast<float>(from - 1));
        const int first = static_cast<int>(at);
        samples[i] = {first, std::min(first + 1, from - 1), at - static_cast<float>(first)};
    }
    return samples;
}

}  // namespace

int BytesPerPixel(PixelFormat format) {
    switch (format) {
        case PixelFormat::A8:
        case PixelFormat::I8: return 1;
        case PixelFormat::RGB888:
        case PixelFormat::BGR888: return 3;
        case PixelFormat::RGBA8888:
        case PixelFormat::BGRA8888: return 4;
    }
    // A format outside the switch is counted as four bytes.
    return 4;
}

bool HasAlpha(PixelFormat format) {
    return format == PixelFormat::A8 || format == PixelFormat::RGBA8888 || format == PixelFormat::BGRA8888;
}

// The bytes are left uninitialised. `pixels` points into `storage_`, which owns them, and pitch is
// exactly width times the pixel size.
std::shared_ptr<TPixmap> TPixmap::Create(int width, int height, PixelFormat format) {
    if (!FitsLimits(width, height)) return nullptr;
    auto pixmap = std::make_shared<TPixmap>();
    const std::size_t pitch = static_cast<std::size_t>(width) * BytesPerPixel(format);
    std::shared_ptr<std::uint8_t[]> bytes(new std::uint8_t[pitch * height]);
    pixmap->pixels = bytes.get();
    pixmap->storage_ = std::move(bytes);
    pixmap->width = width;
    pixmap->height = height;
    pixmap->pitch = static_cast<int>(pitch);
    pixmap->format = format;
    return pixmap;
}

std::shared_ptr<TPixmap> TPixmap::Load(const std::string& path) {
    const auto bytes = ReadFileBytes(path);
    if (!bytes) return nullptr;
    return TPixmapDecoders::Default().Decode(*bytes);
}

std::shared_ptr<TPixmap> TPixmap::LoadFromMemory(const std::uint8_t* data, std::size_t size) {
    if (!data) return nullptr;
    return TPixmapDecoders::Default().Decode({data, size});
}

// A pixel-by-pixel pass through ARGB; converting to I8 or A8 drops colour or keeps only alpha.
std::shared_ptr<TPixmap> TPixmap::Convert(PixelFormat to) const {
    auto result = Create(width, height, to);
    if (!result) return nullptr;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) Encode(result->PixelPtr(x, y), to, Decode(PixelPtr(x, y), format));
    }
    return result;
}

std::shared_ptr<TPixmap> TPixmap::Resize(int toWidth, int toHeight) const {
    // Works on RGBA bytes: each channel, alpha included, is weighed on its own.
    const auto source = format == PixelFormat::RGBA8888 ? nullptr : Convert(PixelFormat::RGBA8888);
    const TPixmap& src = source ? *source : *this;
    auto result = Create(toWidth, toHeight, PixelFormat::RGBA8888);
    if (!result) return nullptr;
    const std::vector<Sample> xs = SamplesAlong(width, toWidth);
    const std::vector<Sample> ys = SamplesAlong(height, toHeight);
    for (int y = 0; y < toHeight; ++y) {
        const Sample& sy = ys[y];
        std::uint8_t* out = result->PixelPtr(0, y);
        for (int x = 0; x < toWidth; ++x, out += 4) {
            const Sample& sx = xs[x];
            const std::uint8_t* p00 = src.PixelPtr(sx.first, sy.first);
            const std::uint8_t* p01 = src.PixelPtr(sx.second, sy.first);
            const std::uint8_t* p10 = src.PixelPtr(sx.first, sy.second);
            const std::uint8_t* p11 = src.PixelPtr(sx.second, sy.second);
            for (int c = 0; c < 4; ++c) {
                const float top = p00[c] + (p01[c] - p00[c]) * sx.weight;
                const float bottom = p10[c] + (p11[c] - p10[c]) * sx.weight;
                // Truncated, not rounded: mip levels are the truncated mean of each 2 x 2 block.
                out[c] = static_cast<std::uint8_t>(top + (bottom - top) * sy.weight);
            }
        }
    }
    // Goes back to the source's format, which can fail and give null like any Create.
    return format == PixelFormat::RGBA8888 ? result : result->Convert(format);
}

std::shared_ptr<TPixmap> TPixmap::Copy() const {
    auto result = Create(width, height, format);
    if (!result) return nullptr;
    // Copied row by row because the source may be a window whose pitch is wider than its rows,
    // while the copy is packed.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * BytesPerPixel(format);
    for (int y = 0; y < height; ++y) std::memcpy(result->PixelPtr(0, y), PixelPtr(0, y), rowBytes);
    return result;
}

std::shared_ptr<TPixmap> TPixmap::Window(int x, int y, int w, int h) {
    // The part of the rectangle that lies on the buffer; Null when none does.
    const int left = std::max(x, 0), top = std::max(y, 0);
    // The far edges are summed in 64 bits so that a large x + w cannot overflow int.
    const int right = static_cast<int>(std::min<std::int64_t>(std::int64_t{x} + w, width));
    const int bottom = static_cast<int>(std::min<std::int64_t>(std::int64_t{y} + h, height));
    if (right <= left || bottom <= top) return nullptr;
    auto view = std::make_shared<TPixmap>();
    // The view shares the parent's bytes and pitch, so writes through it change the parent, and
    // its share of `storage_` keeps those bytes alive.
    view->pixels = PixelPtr(left, top);
    view->storage_ = storage_;
    view->width = right - left;
    view->height = bottom - top;
    view->pitch = pitch;
    view->format = format;
    return view;
}

std::uint32_t TPixmap::ReadPixel(int x, int y) const {
    // Outside the buffer it reads 0, and WritePixel below ignores the write.
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return Decode(PixelPtr(x, y), format);
}

void TPixmap::WritePixel(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    Encode(PixelPtr(x, y), format, argb);
}

// Only the two four-channel formats change: a pixel whose RGB matches `rgb` becomes fully
// transparent, and every other pixel becomes fully opaque, losing any alpha it had.
void TPixmap::MaskColor(std::uint32_t rgb) {
    if (format != PixelFormat::RGBA8888 && format != PixelFormat::BGRA8888) return;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t argb = ReadPixel(x, y);
            const std::uint32_t alpha = (argb & 0xFFFFFF) == (rgb & 0xFFFFFF) ? 0 : 0xFF;
            WritePixel(x, y, (alpha << 24) | (argb & 0xFFFFFF));
        }
    }
}

// Each pixel goes through Encode, so a single-channel buffer stores the colour's luma (I8) or its
// alpha (A8).
void TPixmap::Clear(std::uint32_t argb) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) WritePixel(x, y, argb);
    }
}

}  // namespace platform
