// The image library's decoder: every format FreeImage recognises from the bytes themselves.

#include <FreeImage.h>

#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/freeimage_alpha.h"
#include "platform/picture_header.h"
#include "platform/pixmap_decoders.h"

namespace platform {
namespace {

struct Unloader {
    void operator()(FIBITMAP* dib) const { FreeImage_Unload(dib); }
};
using Bitmap = std::unique_ptr<FIBITMAP, Unloader>;

struct MemoryCloser {
    void operator()(FIMEMORY* memory) const { FreeImage_CloseMemory(memory); }
};
using Memory = std::unique_ptr<FIMEMORY, MemoryCloser>;

Memory OpenBytes(PixmapBytes bytes) {
    if (bytes.empty() || bytes.size() > std::numeric_limits<DWORD>::max()) return nullptr;
    // FreeImage only reads this memory; its interface is not const-correct.
    return Memory(FreeImage_OpenMemory(const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size())));
}

// The library's TGA reader, even for the header alone, reads the footer and the pixels'
// start trusting them to lie inside the file, and allocates from what it read there.
bool SafeToHandOver(FREE_IMAGE_FORMAT format, PixmapBytes bytes) {
    return format != FIF_TARGA || TgaPixelsStartInside(bytes);
}

// The size the file claims, read without decoding its pixels where the library can; for
// GIF and DDS, which it cannot read so, and JPEG, whose header-only load reads every scan
// of a progressive picture, from the file's own header. Nothing when it cannot be told.
std::optional<PictureSize> ClaimedSize(FREE_IMAGE_FORMAT format, FIMEMORY* memory, PixmapBytes bytes) {
    if (format == FIF_GIF) return PeekGifSize(bytes);
    if (format == FIF_DDS) return PeekDdsSize(bytes);
    if (format == FIF_JPEG) return PeekJpegHeader(bytes).size;
    if (!FreeImage_FIFSupportsNoPixels(format)) return std::nullopt;
    FreeImage_SeekMemory(memory, 0, SEEK_SET);
    const Bitmap header(FreeImage_LoadFromMemory(format, memory, FIF_LOAD_NOPIXELS));
    if (!header) return std::nullopt;
    return PictureSize{FreeImage_GetWidth(header.get()), FreeImage_GetHeight(header.get())};
}

struct Decoded {
    Bitmap dib;
    FREE_IMAGE_FORMAT format = FIF_UNKNOWN;
    std::shared_ptr<TPixmap> pixels;  // a JPEG libjpeg decoded itself, in place of dib
    bool refusedForAll = false;       // a JPEG libjpeg refused, on the bounds every decoder keeps
};

// libjpeg decodes a JPEG itself, on its bounds, as the library would decode it, so that
// no JPEG is read twice and a damaged one shows as libjpeg leaves it. The library's
// decoder takes only what libjpeg has no colours for, whose scans libjpeg has then read
// within the bounds: the library's own libjpeg works without any. Its JPEG reader
// parses Exif and the like trusting the counts in it, and reads out of bounds on a
// damaged segment; the pixels need none of it.
Decoded LoadJpeg(PixmapBytes bytes) {
    const std::vector<std::uint8_t> pixelsOnly = WithoutJpegMetadata(bytes);
    JpegPicture ours = DecodeJpegLikeTheImageLibrary(pixelsOnly);
    if (ours.outcome != JpegDecode::Unsupported)
        return {nullptr, FIF_JPEG, std::move(ours.pixels), ours.outcome == JpegDecode::Refused};
    const Memory stripped = OpenBytes(pixelsOnly);
    return {Bitmap(stripped ? FreeImage_LoadFromMemory(FIF_JPEG, stripped.get(), 0) : nullptr), FIF_JPEG, nullptr};
}

// Decodes the bytes when the library takes them for `only` (or for any format it reads,
// when `only` is FIF_UNKNOWN), refusing a picture over the size limits before decoding
// it. Formats whose size cannot be read first are checked once decoded.
Decoded LoadFromBytes(PixmapBytes bytes, FREE_IMAGE_FORMAT only) {
    const Memory memory = OpenBytes(bytes);
    if (!memory) return {};
    const FREE_IMAGE_FORMAT format = FreeImage_GetFileTypeFromMemory(memory.get(), 0);
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format)) return {};
    if (only != FIF_UNKNOWN && format != only) return {};
    if (!SafeToHandOver(format, bytes)) return {};
    const std::optional<PictureSize> claimed = ClaimedSize(format, memory.get(), bytes);
    if (claimed && !TPixmap::FitsLimits(claimed->width, claimed->height)) return {};
    if (!BytesCanFillClaim(bytes)) {
        const std::optional<std::vector<std::uint8_t>> held = BmpOfHeldRows(bytes);
        return held ? LoadFromBytes(*held, only) : Decoded{};
    }
    // The library takes any bytes starting FF D8 for a JPEG, and libjpeg passes over junk
    // between segments. A JPEG whose markers cannot be followed to a frame header before
    // its first scan (junk straight after the start, a damaged length) has no picture
    // to give, and the metadata could not be cut from it: it is not handed over.
    if (format == FIF_JPEG) return claimed ? LoadJpeg(bytes) : Decoded{};
    FreeImage_SeekMemory(memory.get(), 0, SEEK_SET);
    return {Bitmap(FreeImage_LoadFromMemory(format, memory.get(), 0)), format, nullptr};
}

// Brings deep and single-channel image types to 8 bits a channel. 16-bit grey keeps its
// levels (its high byte), where the library's standard conversion would stretch them
// over the range the picture happens to use.
Bitmap ToStandardBitmap(Bitmap dib) {
    switch (FreeImage_GetImageType(dib.get())) {
        case FIT_BITMAP:
        case FIT_RGB16:
        case FIT_RGBA16:
        case FIT_RGBF:
        case FIT_RGBAF: return dib;
        case FIT_UINT16: return Bitmap(FreeImage_ConvertTo8Bits(dib.get()));
        default: return Bitmap(FreeImage_ConvertToStandardType(dib.get(), TRUE));
    }
}

// FreeImage keeps rows bottom-up and channels in blue-green-red order on this machine.
std::shared_ptr<TPixmap> CopyRows(FIBITMAP* dib, bool alpha) {
    const int width = static_cast<int>(FreeImage_GetWidth(dib));
    const int height = static_cast<int>(FreeImage_GetHeight(dib));
    auto result = TPixmap::Create(width, height, alpha ? PixelFormat::RGBA8888 : PixelFormat::RGB888);
    if (!result) return nullptr;
    const int step = alpha ? 4 : 3;
    for (int y = 0; y < height; ++y) {
        const BYTE* in = FreeImage_GetScanLine(dib, height - 1 - y);
        std::uint8_t* out = result->PixelPtr(0, y);
        for (int x = 0; x < width; ++x, in += step, out += step) {
            out[0] = in[FI_RGBA_RED];
            out[1] = in[FI_RGBA_GREEN];
            out[2] = in[FI_RGBA_BLUE];
            if (alpha) out[3] = in[FI_RGBA_ALPHA];
        }
    }
    return result;
}

PixmapVerdict Decode(PixmapBytes bytes, FREE_IMAGE_FORMAT only) {
    Decoded decoded = LoadFromBytes(bytes, only);
    if (decoded.refusedForAll) return PixmapVerdict::RefusedForAll();
    if (decoded.pixels) return std::move(decoded.pixels);
    if (!decoded.dib) return {};
    const bool alpha = FormatHasAlpha(decoded.dib.get(), decoded.format);
    Bitmap dib = ToStandardBitmap(std::move(decoded.dib));
    if (!dib || !TPixmap::FitsLimits(FreeImage_GetWidth(dib.get()), FreeImage_GetHeight(dib.get()))) return {};
    const unsigned want = alpha ? 32 : 24;
    if (FreeImage_GetBPP(dib.get()) != want || FreeImage_GetImageType(dib.get()) != FIT_BITMAP) {
        dib = Bitmap(alpha ? FreeImage_ConvertTo32Bits(dib.get()) : FreeImage_ConvertTo24Bits(dib.get()));
    }
    return dib ? CopyRows(dib.get(), alpha) : nullptr;
}

}  // namespace

bool FormatHasAlpha(FIBITMAP* dib, FREE_IMAGE_FORMAT format) {
    switch (FreeImage_GetImageType(dib)) {
        case FIT_RGBA16:
        case FIT_RGBAF: return true;
        case FIT_BITMAP: break;
        default: return false;
    }
    const unsigned bits = FreeImage_GetBPP(dib);
    if (bits <= 8) return FreeImage_IsTransparent(dib) != FALSE;
    if (bits != 32) return false;
    if (format != FIF_BMP) return true;
    const unsigned width = FreeImage_GetWidth(dib), height = FreeImage_GetHeight(dib);
    for (unsigned y = 0; y < height; ++y) {
        const BYTE* pixel = FreeImage_GetScanLine(dib, static_cast<int>(y));
        for (unsigned x = 0; x < width; ++x, pixel += 4)
            if (pixel[FI_RGBA_ALPHA] != 0) return true;
    }
    return false;
}

std::optional<PictureSize> PeekPictureSize(PixmapBytes bytes) {
    const Memory memory = OpenBytes(bytes);
    if (!memory) return std::nullopt;
    const FREE_IMAGE_FORMAT format = FreeImage_GetFileTypeFromMemory(memory.get(), 0);
    if (format == FIF_UNKNOWN || !SafeToHandOver(format, bytes)) return std::nullopt;
    return ClaimedSize(format, memory.get(), bytes);
}

PixmapVerdict JudgeWithFreeImage(PixmapBytes bytes) { return Decode(bytes, FIF_UNKNOWN); }

std::shared_ptr<TPixmap> DecodeWithFreeImage(PixmapBytes bytes) { return JudgeWithFreeImage(bytes).pixels; }

std::shared_ptr<TPixmap> DecodeTga(PixmapBytes bytes) { return Decode(bytes, FIF_TARGA).pixels; }

}  // namespace platform
