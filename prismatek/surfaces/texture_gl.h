#pragma once
// Uploading a pixel buffer to one level of a bound texture target; shared by plain
// textures and cube maps. Internal to the surfaces folder.

#include "platform/gl.h"
#include "platform/pixmap.h"

namespace prismatek::detail {

// Uploads straight from the buffer through the unpack row length, so a view into a
// larger image needs no copy. The buffer is RGBA8888.
void TexImage(GLenum target, int level, const platform::TPixmap& buffer);

}  // namespace prismatek::detail
