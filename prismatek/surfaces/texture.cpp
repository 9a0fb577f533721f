/*
 * Implements TTexture's settings, its registry in tex_list, the filter list and the tracking of GL
 * names per display. A name in gltex is valid only while gl_generation_ matches the display
 * generation. Every path that binds or deletes names first forgets the stale ones. TexInList finds
 * an equal listed texture so that loading can reuse it.
 */
#include "prismatek/surfaces/texture.h"

#include <algorithm>

#include "platform/display.h"
#include "prismatek/surfaces/brush.h"
#include "prismatek/surfaces/texture_gl.h"

namespace prismatek {

platform::TList<TTexture> TTexture::tex_list;
platform::TList<TTextureFilter> TTexture::filter_list;

int TTexture::FreeTexture() {
    // Only a listed texture is removed, and the link is reset, so a second call leaves the list
    // alone.
    if (list_place_.link) {
        tex_list.Remove(*list_place_.link);
        list_place_.link.reset();
    }
    pixmap = nullptr;
    cube_pixmap.clear();
    // With the pixmaps and the stored upload dropped, the texture cannot be uploaded again.
    upload_ = nullptr;
    DeleteNames();
    return 0;
}

void TTexture::ListTexture(const Ptr& self) {
    if (!list_place_.link) list_place_.link = tex_list.AddLast(self);
}

int TTexture::TextureBlend(int b) {
    blend = b;
    return 0;
}

int TTexture::TextureCoords(int c) {
    coords = c;
    return 0;
}

int TTexture::ScaleTexture(float u, float v) {
    // The reciprocal is stored, so a scale of 2 stores 0.5.
    u_scale = 1.0f / u;
    v_scale = 1.0f / v;
    return 0;
}

int TTexture::PositionTexture(float u, float v) {
    // The position is stored negated.
    u_pos = -u;
    v_pos = -v;
    return 0;
}

int TTexture::RotateTexture(float a) {
    angle = a;
    return 0;
}

TTexture::Ptr TTexture::GetBrushTexture(const TBrush* brush, int index) {
    if (!brush || index < 0 || index >= TBrush::kSlots) return nullptr;
    return brush->tex[index];
}

TTexture::Ptr TTexture::GetBrushTexture(const std::shared_ptr<TBrush>& brush, int index) {
    return GetBrushTexture(brush.get(), index);
}

int TTexture::ClearTextureFilters() {
    filter_list.Clear();
    return 0;
}

// Filters are appended. FilterFlags matches them as substrings of the file name and ORs their
// flags in.
int TTexture::TextureFilter(const std::string& text, int f) {
    auto filter = platform::New<TTextureFilter>();
    filter->text = text;
    filter->flags = f;
    filter_list.AddLast(filter);
    return 0;
}

int TTexture::SetCubeFace(int face) {
    cube_face = face;
    return 0;
}

int TTexture::SetCubeMode(int mode) {
    cube_mode = mode;
    return 0;
}

namespace {
int MipmapSide(int side, int level, int last_level) {
    // A level below 0 or past no_mipmaps answers 0. Otherwise the side halves per level down to 1:
    // width 256 at level 3 gives 32.
    if (level < 0 || level > last_level) return 0;
    return std::max(1, side >> level);
}
}  // namespace

int TTexture::MipmapWidth(int level) const { return MipmapSide(width, level, no_mipmaps); }
int TTexture::MipmapHeight(int level) const { return MipmapSide(height, level, no_mipmaps); }

std::uint32_t TTexture::FrameName(int frame) const {
    if (frame < 0 || frame >= static_cast<int>(gltex.size()) || !NamesAreCurrent()) return 0;
    return gltex[frame];
}

bool TTexture::NamesAreCurrent() const { return gl_generation_ == platform::DisplayGeneration(); }

void TTexture::ForgetStaleNames() {
    // Stale names are zeroed rather than deleted.
    if (!NamesAreCurrent()) std::fill(gltex.begin(), gltex.end(), 0);
}

std::uint32_t TTexture::BindFrameName(int frame, bool cube) {
    ForgetStaleNames();
    // gltex grows with zeros to reach the frame.
    if (frame >= static_cast<int>(gltex.size())) gltex.resize(frame + 1, 0);
    const std::uint32_t name = texture_gl::Bind(gltex[frame], cube);
    // A name of 0 means there is no display; the old entry and generation are kept.
    if (name != 0) {
        gltex[frame] = name;
        gl_generation_ = platform::DisplayGeneration();
    }
    return name;
}

void TTexture::ResizeNames(int count) {
    ForgetStaleNames();
    // Stale names were zeroed just before, so only names of the open display are deleted.
    if (count < static_cast<int>(gltex.size())) texture_gl::Delete(std::span(gltex).subspan(count));
    gltex.resize(count, 0);
}

void TTexture::DeleteNames() {
    ResizeNames(0);
}

int TTexture::FilterFlags() {
    for (const auto& filter : filter_list)
        if (file.find(filter->text) != std::string::npos) flags |= filter->flags;
    return 0;
}

TTexture::Ptr TTexture::TexInList() {
    // Equal means drawn alike from the same file: the same name in another folder is another
    // picture, and a texture on the other coordinate set draws differently.
    for (const auto& t : tex_list) {
        // The first match in list order is answered.
        if (t->file == file && t->file_abs == file_abs && t->flags == flags && t->blend == blend &&
            t->coords == coords && t->u_scale == u_scale && t->v_scale == v_scale && t->u_pos == u_pos &&
            t->v_pos == v_pos && t->angle == angle)
            return t;
    }
    return nullptr;
}

}  // namespace prismatek
