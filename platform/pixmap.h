#pragma once
// TPixmap: a pixel buffer (pixels, width, height, pitch, format). Decoded pictures reach
// the engine in this form. Views made with Window() share the pixels and the pitch of
// the buffer they lie in and keep it alive.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class PixelFormat {
    A8,        // one byte: alpha
    I8,        // one byte: intensity
    RGB888,    // bytes R, G, B
    BGR888,    // bytes B, G, R
    RGBA8888,  // bytes R, G, B, A
    BGRA8888,  // bytes B, G, R, A
};

int BytesPerPixel(PixelFormat format);
bool HasAlpha(PixelFormat format);

class TPixmap {
public:
    // The largest picture a buffer holds: 2^27 pixels (512 MB as RGBA8888, a 16384 x 8192
    // picture) and 65536 pixels a side. A picture file that claims more is refused from
    // its header, before anything is decoded, since a few bytes can claim any size.
    static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 27;
    static constexpr int kMaxSide = 1 << 16;
    static bool FitsLimits(std::int64_t width, std::int64_t height) {
        return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
    }

    // A new buffer; its pixels are not cleared. Null for a side of 0 or less, or a buffer
    // over the limits above.
    static std::shared_ptr<TPixmap> Create(int width, int height, PixelFormat format);
    // Asks the registered decoders in turn (TGA, the image library, JPEG, PNG, BMP); the
    // first that yields a buffer wins. Null when none can read the file, or when it claims
    // a picture over the limits.
    static std::shared_ptr<TPixmap> Load(const std::string& path);
    // The same from bytes held in memory (embedded resources).
    static std::shared_ptr<TPixmap> LoadFromMemory(const std::uint8_t* data, std::size_t size);

    std::shared_ptr<TPixmap> Convert(PixelFormat format) const;
    // Bilinear: each new pixel's centre is placed in this buffer and weighs its four
    // nearest pixels (so halving a side averages pairs). Null for a side of 0 or less.
    std::shared_ptr<TPixmap> Resize(int width, int height) const;
    std::shared_ptr<TPixmap> Copy() const;
    // A view of a sub-rectangle sharing this buffer's pixels: the part of the rectangle
    // that lies on the buffer, Null when none does.
    std::shared_ptr<TPixmap> Window(int x, int y, int width, int height);

    // Pixels as 0xAARRGGBB whatever the format (alpha 0xFF where the format has none).
    // Outside the buffer a read gives 0 and a write does nothing.
    std::uint32_t ReadPixel(int x, int y) const;
    void WritePixel(int x, int y, std::uint32_t argb);
    // Alpha of every pixel whose colour is `rgb` (0xRRGGBB) becomes 0, of others 0xFF.
    // Only RGBA8888 and BGRA8888 have room for it; other formats are left as they are.
    void MaskColor(std::uint32_t rgb);
    void Clear(std::uint32_t argb);

    std::uint8_t* PixelPtr(int x, int y) const { return pixels + y * pitch + x * BytesPerPixel(format); }

    std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;  // bytes from one row to the next
    PixelFormat format = PixelFormat::RGBA8888;

private:
    std::shared_ptr<void> storage_;  // owns the bytes (or the buffer a view lies in)
};

}  // namespace platform
