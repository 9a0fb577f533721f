#pragma once
// Whether a picture the image library decoded carries alpha. It is a matter of the
// picture's format, never of its pixels: a 32-bit picture has alpha even when every pixel
// is opaque, a paletted one when it carries a transparency table. The one exception is a
// 32-bit BMP whose fourth bytes are all zero: that byte is padding, as SDL's reader takes
// it too. (The library's own test looks at the pixels.)

#include <FreeImage.h>

namespace platform {

bool FormatHasAlpha(FIBITMAP* dib, FREE_IMAGE_FORMAT format);

}  // namespace platform
