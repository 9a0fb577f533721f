// The image library's decoder: every format FreeImage recognises from the bytes themselves.

#include <FreeImage.h>

#include <cstring>
#include <limits>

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

Bitmap LoadFromBytes(PixmapBytes bytes) {
    if (bytes.empty() || bytes.size() > std::numeric_limits<DWORD>::max()) return nullptr;
    // FreeImage only reads this memory; its interface is not const-correct.
    std::unique_ptr<FIMEMORY, MemoryCloser> memory(
        FreeImage_OpenMemory(const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size())));
    if (!memory) return nullptr;
    const FREE_IMAGE_FORMAT format = FreeImage_GetFileTypeFromMemory(memory.get(), 0);
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format)) return nullptr;
    return Bitmap(FreeImage_LoadFromMemory(format, memory.get(), 0));
}

// Brings deep and single-channel image types to the 8-bit forms the conversions below take.
Bitmap ToStandardBitmap(Bitmap dib) {
    switch (FreeImage_GetImageType(dib.get())) {
        case FIT_BITMAP:
        case FIT_RGB16:
        case FIT_RGBA16: return dib;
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

}  // namespace

std::shared_ptr<TPixmap> DecodeWithFreeImage(PixmapBytes bytes) {
    Bitmap dib = LoadFromBytes(bytes);
    if (dib) dib = ToStandardBitmap(std::move(dib));
    if (!dib) return nullptr;
    const bool alpha = FreeImage_IsTransparent(dib.get()) != FALSE;
    const Bitmap converted(alpha ? FreeImage_ConvertTo32Bits(dib.get()) : FreeImage_ConvertTo24Bits(dib.get()));
    return converted ? CopyRows(converted.get(), alpha) : nullptr;
}

}  // namespace platform
