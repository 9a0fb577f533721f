#include "prismatek/meshes/sprite.h"

#include "prismatek/core/drawable.h"
#include "prismatek/surfaces/texture.h"

namespace prismatek {

namespace {

// The square in the caller's form: u runs left to right and v top to bottom, so the
// image's top row lies along y = 1; seen along +z the triangles run clockwise (front).
struct SquareCorner {
    float x, y, u, v;
};
constexpr SquareCorner kSquare[] = {{-1, -1, 0, 1}, {-1, 1, 0, 0}, {1, 1, 1, 0}, {1, -1, 1, 1}};

}  // namespace

TSprite::Ptr TSprite::CreateSprite(const std::shared_ptr<TEntity>& parent) {
    auto sprite = platform::New<TSprite>();
    sprite->class_name = "Sprite";
    sprite->JoinWorld(parent);
    auto square = sprite->CreateSurface();
    for (const auto& c : kSquare) square->AddVertex(c.x, c.y, 0.0f, c.u, c.v);
    square->AddTriangle(0, 1, 2);
    square->AddTriangle(0, 2, 3);
    sprite->EntityFX(TBrush::kFxFullBright);
    return sprite;
}

TSprite::Ptr TSprite::LoadSprite(const std::string& file, int flags, const std::shared_ptr<TEntity>& parent) {
    auto sprite = CreateSprite(parent);
    sprite->EntityTexture(TTexture::LoadTexture(file, flags), 0, 0);
    // The caller's flags decide, not those a texture filter adds: a spark loaded as plain
    // colour must add light even when a filter gives its texture alpha.
    if ((flags & (TTexture::kAlpha | TTexture::kMasked)) == 0) sprite->EntityBlend(TBrush::kBlendAdd);
    return sprite;
}

int TSprite::RotateSprite(float new_angle) {
    angle = new_angle;
    return 0;
}

int TSprite::ScaleSprite(float x, float y) {
    scale_x = x;
    scale_y = y;
    return 0;
}

int TSprite::HandleSprite(float x, float y) {
    handle_x = x;
    handle_y = y;
    return 0;
}

int TSprite::SpriteViewMode(int mode) {
    view_mode = mode;
    return 0;
}

std::shared_ptr<TEntity> TSprite::CopyEntity(const std::shared_ptr<TEntity>& parent) {
    auto copy = platform::New<TSprite>();
    CopyBase(copy, parent);

    copy->auto_fade = auto_fade;
    copy->fade_near = fade_near, copy->fade_far = fade_far;
    if (brush) copy->brush = brush->Copy();

    // The square is shared; the bounds start stale so the first pass measures it, and the
    // copy's collision tree is its own, built when a pick first needs it.
    copy->no_surfs = no_surfs;
    copy->surf_list = surf_list;
    copy->mat_sp = mat_sp;

    copy->angle = angle;
    copy->scale_x = scale_x, copy->scale_y = scale_y;
    copy->handle_x = handle_x, copy->handle_y = handle_y;
    copy->view_mode = view_mode;
    return copy;
}

void TSprite::FaceCamera(const TMatrix& camera_mat) {
    const TSpriteView view{angle, scale_x, scale_y, handle_x, handle_y, view_mode};
    SpriteMatrices(camera_mat, view, mat, mat_sp);
}

}  // namespace prismatek
