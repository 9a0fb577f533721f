#pragma once
// 2D drawing over the display in pixels from the top-left corner of the current viewport:
// clearing, images and fixed-font text. Like OpenGL itself these keep settings (blend,
// alpha, scale, colour) that hold until changed. Each call sets up its own orthographic
// projection and puts back the matrices and switches it touched, so it draws the same
// in the platform's 2D state and in the engine's 3D state.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/pixmap.h"

namespace platform {

enum class BlendMode {
    Solid,  // pixels replace what is there
    Mask,   // pixels with alpha below one half are left out
    Alpha,  // pixels are mixed by their alpha times the 2D alpha
};

void SetBlend(BlendMode mode);
void SetAlpha(float alpha);  // 0 to 1
float GetAlpha();
void SetScale(float x, float y);  // images are drawn this many times their size
void SetColor(int red, int green, int blue);  // 0 to 255; tints images and text
void SetClsColor(int red, int green, int blue);

// Clears the whole back buffer (colour and depth), whatever viewport or scissor is set.
void Cls();

// A picture ready to be drawn. It keeps its pixels, so it survives the display closing
// and opening again (the texture is made anew in each display).
class TImage {
public:
    enum Flags {
        Filtered = 1,   // smooth when scaled
        MaskBlack = 2,  // in a picture without alpha, black pixels are transparent
    };
    static constexpr int DefaultFlags = Filtered | MaskBlack;

    // Null for a Null pixmap.
    static std::shared_ptr<TImage> FromPixmap(const std::shared_ptr<TPixmap>& pixmap, int flags = DefaultFlags);
    ~TImage();
    TImage(const TImage&) = delete;
    TImage& operator=(const TImage&) = delete;

    int Width() const { return pixels_->width; }
    int Height() const { return pixels_->height; }
    // The texture in the display now open, made on first use; 0 while none is open.
    unsigned Texture();

private:
    TImage(std::shared_ptr<TPixmap> rgba, bool filtered);

    std::shared_ptr<TPixmap> pixels_;  // RGBA8888, rows top-down
    bool filtered_;
    unsigned texture_ = 0;
    std::uint32_t generation_ = 0;  // the display the texture belongs to
};

// The image with its top-left corner at (x, y), at the 2D scale, blend, alpha and colour.
void DrawImage(TImage& image, float x, float y);

// Text in the built-in 8x16 font, its top-left corner at (x, y), 8 pixels a character;
// a character outside 32 to 127 draws nothing and still takes its 8 pixels. Only the
// glyphs' pixels are drawn, in the 2D colour; the ground stays as it was.
void DrawText(const std::string& text, int x, int y);
// The same in the given colour (0 to 255); the current colour stays as it was.
void DrawText(const std::string& text, int x, int y, int red, int green, int blue);
int TextWidth(const std::string& text);

}  // namespace platform
