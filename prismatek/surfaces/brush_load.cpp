/*
 * Makes a default white brush and puts the loaded texture in slot 0, so one slot counts as filled.
 */
#include "prismatek/surfaces/brush.h"
#include "prismatek/surfaces/texture.h"

namespace prismatek {

TBrush::Ptr TBrush::LoadBrush(const std::string& file, int flags, float, float) {
    auto brush = CreateBrush();
    brush->tex[0] = TTexture::LoadTexture(file, flags);
    brush->no_texs = 1;
    return brush;
}

}  // namespace prismatek
