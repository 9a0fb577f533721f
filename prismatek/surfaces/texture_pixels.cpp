#include <algorithm>

#include "prismatek/surfaces/texture.h"
#include "prismatek/surfaces/texture_gl.h"

namespace prismatek {

using platform::PixelFormat;
using platform::TPixmap;

namespace {

TTexture::PixmapPtr AsRGBA(const TTexture::PixmapPtr& pixmap) {
    return pixmap->format == PixelFormat::RGBA8888 ? pixmap : pixmap->Convert(PixelFormat::RGBA8888);
}

bool IsBlack(const std::uint8_t* p) { return p[0] == 0 && p[1] == 0 && p[2] == 0; }

// The mean colour of the non-black pixels around (x, y), black when there is none.
void NeighbourMean(const TPixmap& src, int x, int y, std::uint8_t* out) {
    int sum[3] = {0, 0, 0};
    int count = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= src.width || ny >= src.height) continue;
            const std::uint8_t* p = src.PixelPtr(nx, ny);
            if (IsBlack(p)) continue;
            for (int c = 0; c < 3; ++c) sum[c] += p[c];
            ++count;
        }
    }
    for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(count ? sum[c] / count : 0);
}

// A new RGBA8888 buffer of the same size whose pixels `fn` writes from the source's,
// converted to RGBA8888 first.
template <class Fn>
TTexture::PixmapPtr MapPixels(const TTexture::PixmapPtr& pixmap, Fn fn) {
    if (!pixmap) return nullptr;
    const TTexture::PixmapPtr src = AsRGBA(pixmap);
    auto out = TPixmap::Create(src->width, src->height, PixelFormat::RGBA8888);
    for (int y = 0; y < src->height; ++y)
        for (int x = 0; x < src->width; ++x) fn(*src, x, y, src->PixelPtr(x, y), out->PixelPtr(x, y));
    return out;
}

}  // namespace

int TTexture::Pow2Size(int n) {
    // Past 2^30 no int power of two is large enough; the largest one is the answer, and
    // no GL implementation takes such a side anyway.
    int size = 1;
    while (size < n && size < (1 << 30)) size *= 2;
    return size;
}

TTexture::PixmapPtr TTexture::FitPixmap(const PixmapPtr& pixmap, int w, int h, bool cube) {
    if (!pixmap) return nullptr;
    // Without a display no side limit is known; the buffer limits still hold.
    const int max_side = texture_gl::MaxSide(cube);
    while ((max_side > 0 && (w > max_side || h > max_side)) || !TPixmap::FitsLimits(w, h)) {
        if (w <= 1 && h <= 1) return nullptr;
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
    if (w == pixmap->width && h == pixmap->height) return pixmap;
    return pixmap->Resize(w, h);
}

TTexture::PixmapPtr TTexture::AdjustPixmap(const PixmapPtr& pixmap, bool cube) {
    if (!pixmap) return nullptr;
    // One resize straight to the fitted sides: a power-of-two step first could make a
    // buffer several times the size of the picture only to halve it again.
    return FitPixmap(pixmap, Pow2Size(pixmap->width), Pow2Size(pixmap->height), cube);
}

TTexture::PixmapPtr TTexture::ApplyAlpha(const PixmapPtr& pixmap) {
    return MapPixels(pixmap, [](const TPixmap&, int, int, const std::uint8_t* s, std::uint8_t* d) {
        std::copy(s, s + 3, d);
        d[3] = static_cast<std::uint8_t>((s[0] + s[1] + s[2]) / 3);
    });
}

TTexture::PixmapPtr TTexture::MaskBlack(const PixmapPtr& pixmap) {
    return MapPixels(pixmap, [](const TPixmap& src, int x, int y, const std::uint8_t* s, std::uint8_t* d) {
        if (IsBlack(s)) {
            NeighbourMean(src, x, y, d);
            d[3] = 0;
        } else {
            std::copy(s, s + 3, d);
            d[3] = 255;
        }
    });
}

TTexture::PixmapPtr TTexture::PreparePixmap(const PixmapPtr& decoded, int flags) {
    if (!decoded) return nullptr;
    const PixelFormat f = decoded->format;
    const bool had_alpha = f == PixelFormat::RGBA8888 || f == PixelFormat::BGRA8888 || f == PixelFormat::A8;
    PixmapPtr buffer = AsRGBA(decoded);
    if ((flags & kAlpha) && !had_alpha) buffer = ApplyAlpha(buffer);
    if (flags & kMasked) buffer = MaskBlack(buffer);
    return buffer;
}

TTexture::PixmapPtr TTexture::HalveMipmap(const PixmapPtr& level) {
    if (!level) return nullptr;
    return level->Resize(std::max(1, level->width / 2), std::max(1, level->height / 2));
}

}  // namespace prismatek
