#pragma once
// TTexture: an image cut into animation frames, each frame one GL texture object, plus
// the settings drawing applies when it binds the texture. Every live texture is in
// tex_list until FreeTexture; loading a file hands back an equal listed texture instead
// of loading it twice. TTextureFilter adds flags to textures whose file name contains
// its text.
//
// The pixel preparation (PreparePixmap) and the frame upload (UploadFrame,
// UploadFrameGrid) are separate steps because textures made from pictures already in
// memory go through the same steps without a file.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/list.h"
#include "platform/pixmap.h"

namespace prismatek {

class TBrush;

class TTextureFilter {
public:
    std::string text;
    int flags = 0;
};

class TTexture {
public:
    using Ptr = std::shared_ptr<TTexture>;
    using PixmapPtr = std::shared_ptr<platform::TPixmap>;

    // Texture flags.
    static constexpr int kColor = 1;
    static constexpr int kAlpha = 2;
    static constexpr int kMasked = 4;
    static constexpr int kMipmapped = 8;
    static constexpr int kClampU = 16;
    static constexpr int kClampV = 32;
    static constexpr int kSphereMap = 64;
    static constexpr int kCubeMap = 128;

    std::string file;  // the name the image was found under; empty for a created texture
    int flags = 0;
    int blend = 2;   // 0/1 replace, 2 modulate, 3 add, 4 dot3, 5 modulate x2
    int coords = 0;  // UV set: 0 the first, anything else the second
    float u_scale = 1.0f;
    float v_scale = 1.0f;
    float u_pos = 0.0f;
    float v_pos = 0.0f;
    float angle = 0.0f;  // degrees
    std::string file_abs;
    int width = 0;   // level 0 of the frames, a power of two once uploaded
    int height = 0;
    PixmapPtr pixmap;                         // the prepared RGBA8888 image; frames are views
    std::vector<std::uint32_t> gltex{0};      // GL texture name per frame (cube map: element 0)
    std::vector<PixmapPtr> cube_pixmap = std::vector<PixmapPtr>(7);
    int no_frames = 1;
    int no_mipmaps = 0;  // the last mipmap level uploaded
    int cube_face = 0;
    int cube_mode = 1;

    // Every live texture in creation or load order. A texture leaves it only through its
    // FreeTexture, which knows its place; to free them all, walk a copy of the list.
    static platform::TList<TTexture> tex_list;
    static platform::TList<TTextureFilter> filter_list;

    // Creation and loading. `texture` is a record prepared by the caller, or Null.
    static Ptr CreateTexture(int width, int height, int flags = 0, int frames = 1,
                             Ptr texture = nullptr);
    static Ptr LoadTexture(const std::string& file, int flags = 0, Ptr texture = nullptr);
    static Ptr LoadAnimTexture(const std::string& file, int flags, int frame_width,
                               int frame_height, int first_frame, int frame_count,
                               Ptr texture = nullptr);
    static Ptr CreateCubeMapTexture(int width, int height, int flags, Ptr texture = nullptr);
    static Ptr LoadCubeMapTexture(const std::string& file, int flags, Ptr texture = nullptr);

    // Unlists the texture and deletes its GL names; the fields keep their values, and
    // brushes that hold it keep their reference.
    int FreeTexture();
    int TextureBlend(int blend);
    int TextureCoords(int coords);
    int ScaleTexture(float u_scale, float v_scale);
    int PositionTexture(float u, float v);
    int RotateTexture(float angle);
    int TextureWidth() const { return width; }
    int TextureHeight() const { return height; }
    std::string TextureName() const { return file_abs; }

    // The texture in slot `index` of the brush; Null for an empty slot, an index outside
    // 0 to 7 or no brush.
    static Ptr GetBrushTexture(const TBrush* brush, int index = 0);
    static Ptr GetBrushTexture(const std::shared_ptr<TBrush>& brush, int index = 0);
    static int ClearTextureFilters();
    static int TextureFilter(const std::string& text, int flags);

    int SetCubeFace(int face);
    int SetCubeMode(int mode);
    // Copies the top-left corner of the back buffer into a level of a frame, or into the
    // face of a cube map chosen by SetCubeFace.
    int BackBufferToTex(int mipmap_level = 0, int frame = 0);

    int CountMipmaps() const { return no_mipmaps; }
    int MipmapWidth(int level) const;
    int MipmapHeight(int level) const;

    // The GL name of a frame, or 0 (no texture) when the frame does not exist or its name
    // belongs to a display that has closed since: drawing a freed texture or an
    // out-of-range frame binds nothing instead of reading past gltex.
    std::uint32_t FrameName(int frame) const;
    bool IsListed() const { return list_place_.link.has_value(); }

    // Loading steps.
    // 1 when the file exists under its name or under its bare file name (which then
    // replaces `file`), else 0 with a debug-log line.
    static int FileFind(std::string& file);
    static std::string FileAbs(const std::string& file);
    Ptr TexInList();
    int FilterFlags();
    // Appends the texture to tex_list unless it is listed already.
    void ListTexture(const Ptr& self);
    // Power-of-two sides, halved (as mipmap levels halve) while they exceed the open
    // display's largest texture or a pixel buffer's limits. The buffer itself when it
    // has those sides already, else a bilinear resize; Null when none can be made.
    static PixmapPtr AdjustPixmap(const PixmapPtr& pixmap, bool cube = false);
    static int Pow2Size(int n);
    static PixmapPtr ApplyAlpha(const PixmapPtr& pixmap);

    // Pixel preparation: conversion to RGBA8888, alpha from brightness for flag 2 when the
    // picture has none, black-key masking for flag 4. Null in, Null out.
    static PixmapPtr PreparePixmap(const PixmapPtr& decoded, int flags);
    // Black pixels become transparent and take the mean colour of their non-black
    // neighbours, so filtering does not bleed a dark fringe; others become opaque.
    static PixmapPtr MaskBlack(const PixmapPtr& pixmap);
    // One bilinear halving step of the mipmap chain (sides of 1 stay 1).
    static PixmapPtr HalveMipmap(const PixmapPtr& level);

    // Cuts `pixmap` into a grid of frame_width x frame_height cells and uploads
    // frame_count of them from first_frame on, each adjusted to power-of-two sides when
    // `pow2` is set. false (nothing uploaded) when the grid does not fit the image.
    bool UploadFrameGrid(int frame_width, int frame_height, int first_frame, int frame_count,
                         bool pow2);
    // Uploads one frame (level 0 and, with flag 8, the CPU-built mipmap chain) into
    // gltex[frame]: the frame's own GL name when it has one under the open display, else
    // a new one. A buffer larger than the display takes is halved until it fits. Sets
    // width, height and no_mipmaps; sizes and levels are tracked without a display too,
    // so the chain is the same in logic tests. false when no buffer could be made.
    bool UploadFrame(const PixmapPtr& buffer, int frame);

private:
    // Loading steps up to the reuse search: makes the record when `texture` is Null, finds
    // the file, sets file, file_abs and flags (filters included). Answers Null when the
    // file is missing, an equal listed texture to reuse, or `texture` itself to load.
    static Ptr FindForLoad(const std::string& file, int flags, Ptr& texture);
    // The whole load: find, reuse or decode and prepare, then `upload` cuts and uploads
    // the pixmap. A failed decode or upload answers Null, lists nothing and puts a
    // passed record back as it was.
    static Ptr LoadAndUpload(const std::string& file, int flags, Ptr texture,
                             const std::function<bool(TTexture&)>& upload);
    // A cleared RGBA8888 buffer for a created texture; Null over the buffer limits.
    static PixmapPtr CreateBlankPixmap(std::int64_t width, std::int64_t height);
    // The end of both creators: `upload` cuts the blank buffer into frames or faces. A
    // new record is listed once it succeeds; on failure the answer is Null and nothing
    // is listed.
    static Ptr FinishCreate(Ptr texture, PixmapPtr blank, int flags, std::function<bool(TTexture&)> upload);
    // Cuts pixmap into six faces face_width wide and uploads them at level 0 only.
    bool UploadCubeFaces(int face_width);
    // Runs `upload` and keeps it, so that a texture found again for reuse after the
    // display has been opened anew can be uploaded again from its pixmap.
    bool UploadWith(std::function<bool(TTexture&)> upload);
    void UploadAgainIfStale();

    // The place in tex_list. A copy of a record is a new, unlisted record, so the place
    // is never copied.
    struct ListPlace {
        std::optional<platform::TList<TTexture>::TLink> link;
        ListPlace() = default;
        ListPlace(const ListPlace&) {}
        ListPlace& operator=(const ListPlace&) { return *this; }
    };
    ListPlace list_place_;
    // The buffer at the given sides, halved until they fit the open display and a pixel
    // buffer's limits: the buffer itself when its sides are those already.
    static PixmapPtr FitPixmap(const PixmapPtr& pixmap, int width, int height, bool cube);

    std::function<bool(TTexture&)> upload_;
    // The display the names in gltex were made under.
    std::uint32_t gl_generation_ = 0;
    bool NamesAreCurrent() const;
    // Binds the name of a frame, made anew unless the frame has one under the open
    // display; 0 without a display.
    std::uint32_t BindFrameName(int frame, bool cube);
    // Names of a display that has closed are gone with it: they are forgotten, never
    // deleted or bound, since the next display hands out the same numbers.
    void ForgetStaleNames();
    // Resizes gltex, deleting the names it drops.
    void ResizeNames(int count);
    // Deletes the names made under the open display and empties gltex.
    void DeleteNames();
};

}  // namespace prismatek
