#pragma once
// TDrawable: what the render pass needs of the entities it draws (meshes and sprites),
// beyond the entity's own Update() (draw once for the current camera), Alpha() (1 when
// drawn blended) and BoundsCentre() (the centre culling uses). A kind is drawn by the
// render pass exactly when it derives from TDrawable as well as from TEntity:
//
//     class TMesh : public TEntity, public TDrawable { ... };
//
// Meshes live above the core; this interface lets the render pass cull, sort and draw
// them without depending on them.

#include "prismatek/core/entity.h"
#include "prismatek/core/matrix.h"

namespace prismatek {

class TDrawable {
public:
    virtual ~TDrawable() = default;
    // Brings the bounding box and the culling radius up to date; the render pass calls it
    // before every frustum test.
    virtual void GetBounds() = 0;
    // Called for every drawable of a camera's render list before any of them draws, with
    // that camera's world matrix; sprites turn to it here (SpriteMatrices).
    virtual void FaceCamera(const TMatrix& camera_mat) { (void)camera_mat; }
};

inline TDrawable* AsDrawable(TEntity& entity) { return dynamic_cast<TDrawable*>(&entity); }

// The sprite settings that shape the matrix a sprite is drawn with.
struct TSpriteView {
    float angle = 0;                   // roll in degrees
    float scale_x = 1, scale_y = 1;
    float handle_x = 0, handle_y = 0;  // the point of the square placed at the position
    int view_mode = 1;                 // 2 keeps the sprite's own orientation
};

// Turns a sprite for one camera. Facing the camera (view mode other than 2), `mat` takes
// the camera's rotation and scale and keeps its own translation; `mat_sp`, the matrix
// the sprite is drawn with, is then `mat` rolled, scaled and moved by the handle. In view
// mode 2 `mat` is left alone and `mat_sp` is `mat` scaled only.
void SpriteMatrices(const TMatrix& camera_mat, const TSpriteView& view, TMatrix& mat, TMatrix& mat_sp);

}  // namespace prismatek
