/*
 * Converts the show's RGBA8888 buffers into FreeImage bitmaps, and serves a decoded bitmap's rows
 * from the top as 8-bit true colour. TrueColourRows fixes a Source once in its constructor from
 * the picture's image type and bit depth, and sizes a one-row scratch buffer from it. Each Row
 * call then either hands back the library's own scan line or converts that one stored row into the
 * scratch buffer, so the pointer it returns is overwritten by the next call.
 */
#include "platform/freeimage_picture.h"

#include <cstdint>

namespace platform {

FreeImagePicture FreeImageFromPixmap(const TPixmap& buffer) {
    if (buffer.format != PixelFormat::RGBA8888) return nullptr;
    FreeImagePicture picture(FreeImage_Allocate(buffer.width, buffer.height, 32));
    if (!picture) return nullptr;
    for (int y = 0; y < buffer.height; ++y) {
        const std::uint8_t* in = buffer.PixelPtr(0, y);
        BYTE* out = FreeImage_GetScanLine(picture.get(), buffer.height - 1 - y);
        for (int x = 0; x < buffer.width; ++x, in += 4, out += 4) {
            // The FI_RGBA_* indices place each byte where the library keeps that channel, so a
            // pixel is reordered rather than copied as a block.
            out[FI_RGBA_RED] = in[0];
            out[FI_RGBA_GREEN] = in[1];
            out[FI_RGBA_BLUE] = in[2];
            out[FI_RGBA_ALPHA] = in[3];
        }
    }
    return picture;
}

// The image type decides first: the three deep 16-bit types get their own sources, and any other
// non-bitmap type gets None, which leaves Bytes at 0.
TrueColourRows::Source TrueColourRows::SourceOf(FIBITMAP* picture, bool alphaIsReal) {
    const unsigned bits = FreeImage_GetBPP(picture);
    switch (FreeImage_GetImageType(picture)) {
        case FIT_BITMAP: break;
        case FIT_UINT16: return Source::Grey16;
        case FIT_RGB16: return Source::Rgb16;
        case FIT_RGBA16: return Source::Rgba16;
        default: return Source::None;
    }
    switch (bits) {
        case 1:
        case 4:
        // A paletted depth without a palette gets None rather than Palette.
        case 8: return FreeImage_GetPalette(picture) ? Source::Palette : Source::None;
        case 16: return Source::Bits16;
        case 24: return Source::AsStored;
        // A 32-bit picture whose fourth byte is not alpha becomes Padded32, so its rows lose that
        // byte and come out 3 bytes a pixel.
        case 32: return alphaIsReal ? Source::AsStored : Source::Padded32;
        default: return Source::None;
    }
}

TrueColourRows::TrueColourRows(FIBITMAP* picture, bool alphaIsReal)
    : picture_(picture),
      source_(SourceOf(picture, alphaIsReal)),
      width_(static_cast<int>(FreeImage_GetWidth(picture))),
      height_(static_cast<int>(FreeImage_GetHeight(picture))) {
    switch (source_) {
        case Source::None: return;
        // AsStored returns before row_ is sized: its rows are the library's own, 3 bytes a pixel
        // at 24 bits and 4 at 32.
        case Source::AsStored: bytes_ = static_cast<int>(FreeImage_GetBPP(picture) / 8); return;
        // Padded32 converts to 3 bytes; every other converting source yields 4 with alpha.
        case Source::Padded32: bytes_ = 3; break;
        default: bytes_ = 4; break;
    }
    // Widened to size_t before multiplying; a width of 100 with Padded32 reserves 300 bytes.
    row_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(bytes_));
}

namespace {

// A deep channel as the library brings it to 8 bits: its high byte.
BYTE HighByte(WORD value) { return static_cast<BYTE>(value >> 8); }

// With a transparency table the MapTransparency converters take each index's alpha from it;
// otherwise the plain converters are used.
void PaletteRowTo32(BYTE* target, BYTE* source, int width, FIBITMAP* picture) {
    RGBQUAD* palette = FreeImage_GetPalette(picture);
    const bool transparent = FreeImage_IsTransparent(picture) != FALSE;
    BYTE* table = FreeImage_GetTransparencyTable(picture);
    const int entries = static_cast<int>(FreeImage_GetTransparencyCount(picture));
    switch (FreeImage_GetBPP(picture)) {
        case 1:
            if (transparent) FreeImage_ConvertLine1To32MapTransparency(target, source, width, palette, table, entries);
            else FreeImage_ConvertLine1To32(target, source, width, palette);
            break;
        case 4:
            if (transparent) FreeImage_ConvertLine4To32MapTransparency(target, source, width, palette, table, entries);
            else FreeImage_ConvertLine4To32(target, source, width, palette);
            break;
        // Only 8 bits reaches here, since SourceOf gives Palette just for 1, 4 and 8.
        default:
            if (transparent) FreeImage_ConvertLine8To32MapTransparency(target, source, width, palette, table, entries);
            else FreeImage_ConvertLine8To32(target, source, width, palette);
            break;
    }
}

// A 16-bit picture that does not carry exactly the 565 masks is read as 555.
bool Is565(FIBITMAP* picture) {
    return FreeImage_GetRedMask(picture) == FI16_565_RED_MASK && FreeImage_GetGreenMask(picture) == FI16_565_GREEN_MASK &&
           FreeImage_GetBlueMask(picture) == FI16_565_BLUE_MASK;
}

}  // namespace

const BYTE* TrueColourRows::Row(int y) {
    BYTE* source = FreeImage_GetScanLine(picture_, height_ - 1 - y);  // the library's rows run bottom-up
    BYTE* target = row_.data();
    switch (source_) {
        case Source::None:
        case Source::AsStored: return source;
        case Source::Palette: PaletteRowTo32(target, source, width_, picture_); break;
        case Source::Bits16:
            if (Is565(picture_)) FreeImage_ConvertLine16To32_565(target, source, width_);
            else FreeImage_ConvertLine16To32_555(target, source, width_);
            break;
        case Source::Padded32: FreeImage_ConvertLine32To24(target, source, width_); break;
        case Source::Grey16: {
            const auto* grey = reinterpret_cast<const WORD*>(source);
            for (int x = 0; x < width_; ++x, target += 4) {
                // The high byte is repeated in all three channels: 0x8140 gives 0x81 grey, fully
                // opaque.
                target[FI_RGBA_RED] = target[FI_RGBA_GREEN] = target[FI_RGBA_BLUE] = HighByte(grey[x]);
                target[FI_RGBA_ALPHA] = 0xFF;
            }
            break;
        }
        case Source::Rgb16:
        case Source::Rgba16: {
            const bool alpha = source_ == Source::Rgba16;
            const auto* deep = reinterpret_cast<const WORD*>(source);
            const int channels = alpha ? 4 : 3;
            for (int x = 0; x < width_; ++x, target += 4, deep += channels) {
                // FIRGB16 and FIRGBA16 hold red first whatever the byte order.
                target[FI_RGBA_RED] = HighByte(deep[0]);
                target[FI_RGBA_GREEN] = HighByte(deep[1]);
                target[FI_RGBA_BLUE] = HighByte(deep[2]);
                // Rgb16 has no alpha word, so its pixels are made opaque.
                target[FI_RGBA_ALPHA] = alpha ? HighByte(deep[3]) : 0xFF;
            }
            break;
        }
    }
    return row_.data();
}

}  // namespace platform
