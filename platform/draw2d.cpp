/*
 * Keeps the 2D settings in one file-wide record that the setters write and the draw calls read.
 * Each draw opens a PixelSpace, which saves the caller's state and sets a pixel projection, then
 * applies blend and colour and draws quads or bitmaps; everything is restored when the scope ends.
 * Textures are made lazily for each display generation, and text goes through glBitmap.
 */
#include "platform/draw2d.h"

#include <algorithm>
#include <array>

#include "platform/display.h"
#include "platform/font.h"
#include "platform/gl.h"

namespace platform {
namespace {

// Read by every later draw until a setter changes it.
struct Settings {
    BlendMode blend = BlendMode::Solid;
    float alpha = 1.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    std::array<float, 3> colour{1.0f, 1.0f, 1.0f};
    std::array<float, 3> clsColour{0.0f, 0.0f, 0.0f};
};

Settings settings;  // 2D settings hold between calls, as OpenGL's own state does

// Clamps before scaling: 128 gives about 0.502, 300 gives 1.0 and -5 gives 0.0.
std::array<float, 3> Colour(int red, int green, int blue) {
    auto unit = [](int c) { return static_cast<float>(std::clamp(c, 0, 255)) / 255.0f; };
    return {unit(red), unit(green), unit(blue)};
}

// Within its lifetime, coordinates are pixels of the current viewport (y down from its
// top, or up from its bottom) and nothing shades, hides or textures what is drawn; the
// caller's matrices and switches come back when it ends.
class PixelSpace {
public:
    // With yDown, glOrtho's bottom argument is the viewport height, so y = 0 is the top edge. The
    // texture matrix is pushed only after DisableTexturing has left unit 0 active, so the push and
    // the destructor's pop act on the same unit's stack.
    explicit PixelSpace(bool yDown) {
        glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT | GL_TRANSFORM_BIT);
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        height_ = viewport[3];
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(0, viewport[2], yDown ? viewport[3] : 0, yDown ? 0 : viewport[3], -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        DisableTexturing();
        glMatrixMode(GL_TEXTURE);
        glPushMatrix();
        glLoadIdentity();
        for (GLenum cap : {GL_DEPTH_TEST, GL_CULL_FACE, GL_ALPHA_TEST, GL_LIGHTING, GL_FOG}) glDisable(cap);
    }
    // glPopAttrib comes last and also restores the matrix mode that was saved with
    // GL_TRANSFORM_BIT.
    ~PixelSpace() {
        glMatrixMode(GL_TEXTURE);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glPopAttrib();
    }
    PixelSpace(const PixelSpace&) = delete;
    PixelSpace& operator=(const PixelSpace&) = delete;

    int ViewportHeight() const { return height_; }

private:
    // Every unit the engine may have left texturing on, so bitmaps and quads come out in
    // their own colours; unit 0 stays active.
    static void DisableTexturing() {
        GLint units = 1;
        // Without glActiveTexture only the current unit can be reached, so the count stays 1.
        // Counting down makes the loop end on unit 0.
        if (glActiveTexture) glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
        for (GLint unit = units - 1; unit >= 0; --unit) {
            if (glActiveTexture) glActiveTexture(GL_TEXTURE0 + unit);
            for (GLenum target : {GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_CUBE_MAP}) glDisable(target);
            for (GLenum gen : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q}) glDisable(gen);
        }
    }

    int height_ = 0;
};

// Mask turns back on the alpha test that PixelSpace switched off. With GL_MODULATE the alpha being
// tested is the texel's alpha times the 2D alpha.
void ApplyBlend() {
    switch (settings.blend) {
        case BlendMode::Solid: glDisable(GL_BLEND); break;
        case BlendMode::Mask:
            glDisable(GL_BLEND);
            glEnable(GL_ALPHA_TEST);
            glAlphaFunc(GL_GEQUAL, 0.5f);
            break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            break;
    }
}

void ApplyColour() { glColor4f(settings.colour[0], settings.colour[1], settings.colour[2], settings.alpha); }

// glBitmap wants rows from the bottom up.
using BitmapRows = std::array<GLubyte, GlyphHeight>;

// Built once, on first use. Characters outside the font's range get null, which DrawText turns
// into a blank advance.
const BitmapRows* GlyphBitmap(unsigned char c) {
    static const std::array<BitmapRows, GlyphCount> bitmaps = [] {
        std::array<BitmapRows, GlyphCount> rows{};
        for (int code = FirstGlyph; code <= LastGlyph; ++code) {
            const Glyph& glyph = *FontGlyph(static_cast<unsigned char>(code));
            std::reverse_copy(glyph.begin(), glyph.end(), rows[code - FirstGlyph].begin());
        }
        return rows;
    }();
    return FontGlyph(c) ? &bitmaps[c - FirstGlyph] : nullptr;
}

}  // namespace

void SetBlend(BlendMode mode) { settings.blend = mode; }
void SetAlpha(float alpha) { settings.alpha = std::clamp(alpha, 0.0f, 1.0f); }
float GetAlpha() { return settings.alpha; }
// Not clamped: a negative scale puts the image's far edge left of or above (x, y), and the quad
// still shows because culling is off.
void SetScale(float x, float y) {
    settings.scaleX = x;
    settings.scaleY = y;
}
void SetColor(int red, int green, int blue) { settings.colour = Colour(red, green, blue); }
void SetClsColor(int red, int green, int blue) { settings.clsColour = Colour(red, green, blue); }

// Opens every write mask and drops the scissor so that the clear covers the whole buffer; the pop
// then restores them. The cleared alpha is always 1.
void Cls() {
    if (!GLReady()) return;
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT | GL_SCISSOR_BIT);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(settings.clsColour[0], settings.clsColour[1], settings.clsColour[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPopAttrib();
}

TImage::TImage(std::shared_ptr<TPixmap> rgba, bool filtered) : pixels_(std::move(rgba)), filtered_(filtered) {}

std::shared_ptr<TImage> TImage::FromPixmap(const std::shared_ptr<TPixmap>& pixmap, int flags) {
    if (!pixmap) return nullptr;
    auto rgba = pixmap->Convert(PixelFormat::RGBA8888);  // a tightly packed copy
    if (!rgba) return nullptr;
    // Black is masked only in a source without alpha, so a picture keeps its own alpha.
    if ((flags & MaskBlack) && !HasAlpha(pixmap->format)) rgba->MaskColor(0x000000);
    return std::shared_ptr<TImage>(new TImage(std::move(rgba), (flags & Filtered) != 0));
}

TImage::~TImage() {
    // A texture of an earlier generation went with its context, and its name may now belong to
    // another texture, so only a texture of the current generation is deleted.
    if (texture_ && GLReady() && generation_ == DisplayGeneration()) glDeleteTextures(1, &texture_);
}

unsigned TImage::Texture() {
    if (!GLReady()) return 0;
    if (texture_ && generation_ == DisplayGeneration()) return texture_;
    // A texture of an earlier display went with its context.
    glGenTextures(1, &texture_);
    generation_ = DisplayGeneration();
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // Alignment 1 and row length 0 match the tightly packed RGBA rows. The client push keeps the
    // caller's unpack settings.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    const GLint filter = filtered_ ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Clamping keeps filtered edges from sampling the opposite border.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels_->width, pixels_->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels_->pixels);
    glPopClientAttrib();
    return texture_;
}

void DrawImage(TImage& image, float x, float y) {
    if (!GLReady()) return;
    PixelSpace space(true);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, image.Texture());
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    ApplyBlend();
    ApplyColour();
    // Rows run top-down from t = 0 and y grows downward, so the image comes out upright. A 64x32
    // image at (10, 20) with scale (2, 1) spans x 10 to 138 and y 20 to 52.
    const float right = x + static_cast<float>(image.Width()) * settings.scaleX;
    const float bottom = y + static_cast<float>(image.Height()) * settings.scaleY;
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(x, y);
    glTexCoord2f(1, 0);
    glVertex2f(right, y);
    glTexCoord2f(1, 1);
    glVertex2f(right, bottom);
    glTexCoord2f(0, 1);
    glVertex2f(x, bottom);
    glEnd();
}

void DrawText(const std::string& text, int x, int y) {
    if (!GLReady() || text.empty()) return;
    // glBitmap moves in window pixels counted upward, so y counts up here.
    PixelSpace space(false);
    // Must come before glRasterPos2f, which latches the current colour as the raster colour for
    // every bitmap that follows.
    ApplyColour();
    // glBitmap reads its rows through the unpack state: one byte a row, no skips, and bit 7
    // leftmost as in the font.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    // The raster position is set inside the viewport, where it is always valid, and moved
    // from there: text may start left of or above the viewport and still show its part.
    glRasterPos2f(0.5f, 0.5f);
    // A zero-size bitmap only moves the raster position. With a 480-pixel viewport and y = 0 it
    // rises 464, so the 16 glyph rows end at the top edge.
    glBitmap(0, 0, 0, 0, static_cast<GLfloat>(x), static_cast<GLfloat>(space.ViewportHeight() - y - GlyphHeight),
             nullptr);
    for (char c : text) {
        const BitmapRows* rows = GlyphBitmap(static_cast<unsigned char>(c));
        glBitmap(rows ? GlyphWidth : 0, rows ? GlyphHeight : 0, 0, 0, GlyphWidth, 0, rows ? rows->data() : nullptr);
    }
    glPopClientAttrib();
}

void DrawText(const std::string& text, int x, int y, int red, int green, int blue) {
    // Only the colour is swapped around the call; the 2D alpha still applies.
    const auto kept = settings.colour;
    settings.colour = Colour(red, green, blue);
    DrawText(text, x, y);
    settings.colour = kept;
}

// Counts bytes, matching DrawText's 8-pixel advance for each byte: "abc" gives 24.
int TextWidth(const std::string& text) { return static_cast<int>(text.size()) * GlyphWidth; }

}  // namespace platform
