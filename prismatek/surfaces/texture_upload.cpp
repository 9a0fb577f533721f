/*
 * Uploads a pixmap's frames: UploadFrameGrid cuts it into equal cells, fits each and hands it to
 * UploadFrame, which writes level 0 and, with kMipmapped, each halved level down to 1x1. A failed
 * frame deletes every frame name.
 */
#include <algorithm>

#include "prismatek/surfaces/texture.h"
#include "prismatek/surfaces/texture_gl.h"

namespace prismatek {

bool TTexture::UploadFrame(const PixmapPtr& buffer, int frame) {
    if (!buffer || frame < 0) return false;
    // Shrinks only where the display's side limit or the buffer limits demand it.
    PixmapPtr level_buffer = FitPixmap(buffer, buffer->width, buffer->height, false);
    if (!level_buffer) return false;
    if (level_buffer->format != platform::PixelFormat::RGBA8888)
        level_buffer = level_buffer->Convert(platform::PixelFormat::RGBA8888);
    if (!level_buffer) return false;
    width = level_buffer->width;
    height = level_buffer->height;
    const bool gl = BindFrameName(frame, false) != 0;
    const bool chain = flags & kMipmapped;
    int w = width, h = height;
    int level = 0;
    for (;;) {
        texture_gl::Upload(texture_gl::kFlat, level, *level_buffer);
        // A 5x3 level 0 chains 2x1 then 1x1: three uploads, and no_mipmaps ends at 2.
        if (!chain || (w <= 1 && h <= 1)) break;
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        // Without a display only the level count matters; the pixels are not needed.
        if (gl) level_buffer = HalveMipmap(level_buffer);
        ++level;
    }
    no_mipmaps = level;
    return true;
}

bool TTexture::UploadFrameGrid(int frame_width, int frame_height, int first_frame, int frame_count,
                               bool pow2) {
    if (!pixmap) return false;
    // Both sides 0 take the whole pixmap as one cell.
    if (frame_width == 0 && frame_height == 0) {
        frame_width = pixmap->width;
        frame_height = pixmap->height;
    }
    if (frame_width <= 0 || frame_height <= 0 || first_frame < 0 || frame_count < 0) return false;
    const int across = pixmap->width / frame_width, down = pixmap->height / frame_height;
    if (across == 0 || down == 0) return false;
    // first_frame wraps: in a 4x2 grid, frame 9 starts at column 1, row 0.
    int column = first_frame % across;
    int row = (first_frame / across) % down;
    if (frame_count > 0) {
        // In 64 bits so a huge count cannot overflow; two frames from column 3 of a 4-wide grid
        // end one row down.
        const long long last_row = row + (static_cast<long long>(column) + frame_count - 1) / across;
        if (last_row >= down) return false;
    }

    no_frames = frame_count;
    ResizeNames(frame_count);
    for (int k = 0; k < frame_count; ++k) {
        PixmapPtr cell = pixmap->Window(column * frame_width, row * frame_height, frame_width, frame_height);
        if (pow2) cell = AdjustPixmap(cell);
        if (!UploadFrame(cell, k)) {
            DeleteNames();
            return false;
        }
        if (++column == across) {
            column = 0;
            ++row;
        }
    }
    return true;
}

}  // namespace prismatek
