#include <algorithm>

#include "prismatek/surfaces/texture.h"
#include "prismatek/surfaces/texture_gl.h"

namespace prismatek {

void detail::TexImage(GLenum target, int level, const platform::TPixmap& buffer) {
    glPixelStorei(GL_UNPACK_ROW_LENGTH, buffer.pitch / platform::BytesPerPixel(buffer.format));
    glTexImage2D(target, level, GL_RGBA8, buffer.width, buffer.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 buffer.PixelPtr(0, 0));
}

void TTexture::UploadFrame(const PixmapPtr& buffer, int frame) {
    if (!buffer || frame < 0) return;
    const bool gl = platform::GLReady();
    PixmapPtr level_buffer =
        buffer->format == platform::PixelFormat::RGBA8888 ? buffer : buffer->Convert(platform::PixelFormat::RGBA8888);
    const GLuint name = NewGLName(GL_TEXTURE_2D);
    const bool chain = flags & kMipmapped;
    int w = level_buffer->width, h = level_buffer->height;
    int level = 0;
    for (;;) {
        if (gl) detail::TexImage(GL_TEXTURE_2D, level, *level_buffer);
        if (!chain || (w <= 1 && h <= 1)) break;
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        // Without a display only the level count matters; the pixels are not needed.
        if (gl) level_buffer = HalveMipmap(level_buffer);
        ++level;
    }
    no_mipmaps = level;
    if (frame >= static_cast<int>(gltex.size())) gltex.resize(frame + 1, 0);
    gltex[frame] = name;
}

bool TTexture::UploadFrameGrid(int frame_width, int frame_height, int first_frame, int frame_count,
                               bool pow2) {
    if (!pixmap) return false;
    if (frame_width == 0 && frame_height == 0) {
        frame_width = pixmap->width;
        frame_height = pixmap->height;
    }
    if (frame_width <= 0 || frame_height <= 0 || first_frame < 0 || frame_count < 0) return false;
    const int across = pixmap->width / frame_width, down = pixmap->height / frame_height;
    if (across == 0 || down == 0) return false;
    int column = first_frame % across;
    int row = (first_frame / across) % down;
    if (frame_count > 0) {
        const long long last_row = row + (static_cast<long long>(column) + frame_count - 1) / across;
        if (last_row >= down) return false;
    }

    no_frames = frame_count;
    gltex.resize(frame_count, 0);
    for (int k = 0; k < frame_count; ++k) {
        PixmapPtr cell = pixmap->Window(column * frame_width, row * frame_height, frame_width, frame_height);
        if (pow2) cell = AdjustPixmap(cell);
        width = cell->width;
        height = cell->height;
        UploadFrame(cell, k);
        if (++column == across) {
            column = 0;
            ++row;
        }
    }
    return true;
}

}  // namespace prismatek
