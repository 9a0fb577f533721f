#pragma once
// The image library's pictures held as owned values, and a pixel buffer in the library's
// own form for code that hands pictures to it (the benchmarks, the tests' comparisons).

#include <FreeImage.h>

#include <memory>
#include <vector>

#include "platform/pixmap.h"

namespace platform {

struct FreeImageUnload {
    void operator()(FIBITMAP* picture) const { FreeImage_Unload(picture); }
};
using FreeImagePicture = std::unique_ptr<FIBITMAP, FreeImageUnload>;

// An RGBA8888 buffer as the library's 32-bit picture, rows bottom-up as the library keeps
// them; Null for another format or when the picture cannot be made.
FreeImagePicture FreeImageFromPixmap(const TPixmap& buffer);

// A decoded picture's rows from the top as 8-bit true colour, blue first as the library
// keeps it, each made from the picture's own row as it is asked for: a paletted, 16-bit
// or deep picture is never copied whole to 32 bits. The bytes are those the library's
// conversion to 24 bits (a BMP's padding byte) or 32 bits (anything not already true
// colour; a transparency table gives alpha) would give. Rows of 3 bytes a pixel, or 4
// with alpha; none (Bytes 0) for image types a PNG, GIF or BMP does not decode to.
class TrueColourRows {
public:
    // `alphaIsReal`: whether a 32-bit picture's fourth byte is alpha (FormatHasAlpha).
    TrueColourRows(FIBITMAP* picture, bool alphaIsReal);
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Bytes() const { return bytes_; }
    // Row `y` from the top, valid until the next call.
    const BYTE* Row(int y);

private:
    enum class Source { None, AsStored, Palette, Bits16, Padded32, Grey16, Rgb16, Rgba16 };
    static Source SourceOf(FIBITMAP* picture, bool alphaIsReal);

    FIBITMAP* picture_;
    Source source_;
    int width_, height_;
    int bytes_ = 0;
    std::vector<BYTE> row_;
};

}  // namespace platform
