#pragma once
// TBrush: the material record that entities and surfaces carry. Brushes are values:
// painting and handing out copy the fields, while the texture slots always hold shared
// references, so copying a brush never copies a texture.

#include <array>
#include <memory>
#include <string>

namespace prismatek {

class TEntity;
class TSurface;
class TTexture;

class TBrush {
public:
    using Ptr = std::shared_ptr<TBrush>;
    using TexturePtr = std::shared_ptr<TTexture>;
    static constexpr int kSlots = 8;

    // Blend codes.
    static constexpr int kBlendAlpha = 1;
    static constexpr int kBlendMultiply = 2;
    static constexpr int kBlendAdd = 3;
    // Effect flags, ORed together.
    static constexpr int kFxFullBright = 1;
    static constexpr int kFxVertexColors = 2;
    static constexpr int kFxFlatShaded = 4;
    static constexpr int kFxNoFog = 8;
    static constexpr int kFxNoCulling = 16;
    static constexpr int kFxForceBlend = 32;

    int no_texs = 0;  // one more than the highest slot ever filled by BrushTexture
    std::string name;
    float red = 1.0f;
    float green = 1.0f;
    float blue = 1.0f;
    float alpha = 1.0f;
    float shine = 0.0f;
    int blend = 0;
    int fx = 0;
    int tex_frame = 0;  // one frame for every slot: the last BrushTexture decides it
    std::array<TexturePtr, kSlots> tex{};

    // A new brush with every field of this one; the textures are shared.
    Ptr Copy() const;
    // Brushes live while referenced; freeing one explicitly leaves it usable.
    int FreeBrush();

    // Colours are 0 to 255 here and stored as 0 to 1.
    static Ptr CreateBrush(float red = 255.0f, float green = 255.0f, float blue = 255.0f);
    // Slot 0 holds TTexture::LoadTexture(file, flags) (Null when the file is missing);
    // the two scales are accepted for the command's shape and not used.
    static Ptr LoadBrush(const std::string& file, int flags = 1, float u_scale = 1.0f,
                         float v_scale = 1.0f);

    int BrushColor(float red, float green, float blue);
    int BrushAlpha(float alpha);
    int BrushShininess(float shine);
    // A slot outside 0 to 7 is ignored. The frame is clamped to the texture's frames and
    // never goes below 0. A Null texture empties the slot.
    int BrushTexture(const TexturePtr& texture, int frame = 0, int index = 0);
    int BrushBlend(int blend);
    int BrushFX(int fx);

    // New copies of the entity's or surface's brush (Null for a Null argument).
    static Ptr GetEntityBrush(const std::shared_ptr<TEntity>& entity);
    static Ptr GetSurfaceBrush(const std::shared_ptr<TSurface>& surface);
    // 1 when two brushes draw alike (name and tex_frame ignored; textures by identity,
    // blend and coordinate set), else 0. Two Nulls are equal.
    static int CompareBrushes(const TBrush* a, const TBrush* b);
    static int CompareBrushes(const Ptr& a, const Ptr& b) { return CompareBrushes(a.get(), b.get()); }

    // Copies every field but tex_frame from `from`; painting keeps the target's frame.
    void PaintFrom(const TBrush& from);
};

}  // namespace prismatek
