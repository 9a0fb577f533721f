#pragma once
// The road of every picture from file to screen: the image library decodes the file,
// the picture is brought to power-of-two sides within the texture-size limit and handed
// over as an RGBA pixel buffer, and the buffer becomes a texture on a new sprite whose
// shape keeps the picture's aspect.
//
// The decoder leaves the picture's own size, turned the way the camera said it stands, in
// lastLoadedRawWidth and lastLoadedRawHeight, which SpriteFromPixmap reads for the sprite's aspect: a caller
// makes the sprite of one picture before it decodes the next.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/list.h"
#include "platform/pixmap.h"
#include "prismatek/core/entity.h"
#include "prismatek/meshes/sprite.h"
#include "show/pictures/picture_decode.h"

struct FIBITMAP;

namespace korvelle {

struct ShowState;

struct FreeImageUnload {
    void operator()(FIBITMAP* picture) const;
};
using FreeImagePicture = std::unique_ptr<FIBITMAP, FreeImageUnload>;

// The largest texture side for a quality: 64 doubled trunc(quality) times, or
// textureQuality times for a negative quality (or not a number).
float TextureSizeLimit(const ShowState& state, float quality);

struct TextureSides {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const TextureSides&) const = default;
};
// The sides a picture of width x height is brought to under the limit: a side that is
// not a power of two sends both up to powers of two, halved together (never below 1)
// while either exceeds the limit; power-of-two sides over the limit shrink to a longer
// side of the limit, aspect kept; others stay.
TextureSides PlanTextureSides(std::int32_t width, std::int32_t height, float limit);

// The smallest power of two not below n; 1 for n of 1 or less.
std::int32_t Pow2Size(std::int32_t n);

// The picture decoded by its contents and resampled to the planned sides, as an RGBA8888
// buffer whose rows run top-down; Null for a hidden file (silently), and, with a log line,
// for a file that is no picture or claims too many pixels. A JPEG is decoded at the
// smallest scale that still covers the texture, its rows resampled as they come, so no
// picture of the file's own size is ever made. DecodeScaledPicture's work, its lines
// reported and its raw size kept on the show's thread.
std::shared_ptr<platform::TPixmap> LoadScaledPixmap(ShowState& state, const std::string& path, float quality);
// The same as the image library's 32-bit picture.
FreeImagePicture LoadScaledFreeImage(ShowState& state, const std::string& path, float quality);

// A full-bright sprite under the parent (Null: the root) showing the buffer as a texture
// of its own, shaped by the last decode's raw size; sets lastLoadedVramSize. Null, with a
// log line and nothing left behind, when there is no buffer or it cannot be made.
std::shared_ptr<prismatek::TSprite> SpriteFromPixmap(ShowState& state, const std::shared_ptr<platform::TPixmap>& buffer,
                                                     const std::shared_ptr<prismatek::TEntity>& parent);
std::shared_ptr<prismatek::TSprite> LoadFormattedSprite(ShowState& state, const std::string& path,
                                                        const std::shared_ptr<prismatek::TEntity>& parent,
                                                        float quality);
// Appends a sprite for each buffer (Null entries skipped); all take the last decode's
// aspect. Answers 0.
std::int32_t AddPictureListToSpriteList(ShowState& state, const platform::TList<platform::TPixmap>& buffers,
                                        platform::TList<prismatek::TSprite>& sprites,
                                        const std::shared_ptr<prismatek::TEntity>& parent);

}  // namespace korvelle
