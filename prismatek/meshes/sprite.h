#pragma once
// TSprite: a mesh of one textured square (corners at -1 and 1, image upright when seen
// along the sprite's +z) that faces the camera drawing it, or in view mode 2 keeps its
// own orientation. Pictures, backgrounds, buttons and sparks are all sprites, so a copy
// stays cheap: it shares the source's surface list and adds only an entity, a brush and
// two matrices.
//
// The six sprite fields are read when a camera pass turns the sprite (FaceCamera): it
// builds `mat_sp`, the matrix the sprite is drawn with in place of `mat`. Setters only
// store their values; nothing changes on screen until the next pass.

#include <memory>
#include <string>

#include "prismatek/core/matrix.h"
#include "prismatek/meshes/mesh.h"

namespace prismatek {

class TSprite : public TMesh {
public:
    using Ptr = std::shared_ptr<TSprite>;

    float angle = 0;                   // roll in degrees, counter-clockwise on screen
    float scale_x = 1, scale_y = 1;    // the square is 2 * scale_x wide, 2 * scale_y high
    float handle_x = 0, handle_y = 0;  // point of the unscaled square put on the position
    int view_mode = 1;                 // 2 keeps the sprite's own orientation

    // A white full-bright square under `parent` (Null: a root), listed in the world.
    static Ptr CreateSprite(const std::shared_ptr<TEntity>& parent);
    // As CreateSprite, with the image of `file` in texture slot 0 (empty when the file
    // cannot be loaded). Unless the caller's flags ask for alpha (2) or masking (4), the
    // sprite blends additively.
    static Ptr LoadSprite(const std::string& file, int flags, const std::shared_ptr<TEntity>& parent);

    int RotateSprite(float angle);
    int ScaleSprite(float x, float y);
    int HandleSprite(float x, float y);
    int SpriteViewMode(int mode);

    // A shown copy under `parent` with the source's transform, sprite fields, draw order,
    // pick and collision settings and a copy of its brush. It shares the surface list but
    // has its own collision-tree holder, fresh bounds and no animation.
    std::shared_ptr<TEntity> CopyEntity(const std::shared_ptr<TEntity>& parent) override;
    // Rebuilds mat_sp for the camera whose world matrix is given; a camera-facing sprite's
    // mat takes the camera's turn at the sprite's own position.
    void FaceCamera(const TMatrix& camera_mat) override;
    // In every view mode a sprite is drawn with mat_sp, never with mat.
    const TMatrix& DrawingMatrix() const override { return mat_sp; }
};

}  // namespace prismatek
