#pragma once
// The image library's pictures held as owned values, and a pixel buffer in the library's
// own form for code that hands pictures to it (the benchmarks, the tests' comparisons).

#include <FreeImage.h>

#include <memory>

#include "platform/pixmap.h"

namespace platform {

struct FreeImageUnload {
    void operator()(FIBITMAP* picture) const { FreeImage_Unload(picture); }
};
using FreeImagePicture = std::unique_ptr<FIBITMAP, FreeImageUnload>;

// An RGBA8888 buffer as the library's 32-bit picture, rows bottom-up as the library keeps
// them; Null for another format or when the picture cannot be made.
FreeImagePicture FreeImageFromPixmap(const TPixmap& buffer);

}  // namespace platform
