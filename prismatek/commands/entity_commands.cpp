/*
 * Entity commands, nearly all a single call to Forward: a Null entity gets the empty value of the
 * method's result type, and otherwise the TEntity method runs on the object with every other
 * argument passed on untouched, other entities included. Only EntityTexture and PaintEntity first
 * narrow the entity to a mesh. The three TForm commands take no object and call TEntity statics
 * directly. Those calls leave a result that TFormedX, TFormedY and TFormedZ read afterwards, so a
 * TForm call must come before them.
 */
#include "prismatek/commands/forward.h"
#include "prismatek/commands/prismatek.h"

namespace prismatek {

using commands::Forward;

// A Null entity answers an empty pointer and copies nothing; only the entity is checked, so a Null
// parent reaches CopyEntity as it stands.
TEntityPtr CopyEntity(const TEntityPtr& entity, const TEntityPtr& parent) {
    return Forward(entity, &TEntity::CopyEntity, parent);
}
// Forward gives 0 for a Null entity without calling anything.
int FreeEntity(const TEntityPtr& entity) { return Forward(entity, &TEntity::FreeEntity); }

int PositionEntity(const TEntityPtr& entity, float x, float y, float z, int global) {
    return Forward(entity, &TEntity::PositionEntity, x, y, z, global);
}
int TranslateEntity(const TEntityPtr& entity, float x, float y, float z, int global) {
    return Forward(entity, &TEntity::TranslateEntity, x, y, z, global);
}
int ScaleEntity(const TEntityPtr& entity, float x, float y, float z, int global) {
    return Forward(entity, &TEntity::ScaleEntity, x, y, z, global);
}
int RotateEntity(const TEntityPtr& entity, float pitch, float yaw, float roll, int global) {
    return Forward(entity, &TEntity::RotateEntity, pitch, yaw, roll, global);
}
int TurnEntity(const TEntityPtr& entity, float pitch, float yaw, float roll, int global) {
    return Forward(entity, &TEntity::TurnEntity, pitch, yaw, roll, global);
}
int MoveEntity(const TEntityPtr& entity, float x, float y, float z) {
    return Forward(entity, &TEntity::MoveEntity, x, y, z);
}
int PointEntity(const TEntityPtr& entity, const TEntityPtr& target, float roll) {
    return Forward(entity, &TEntity::PointEntity, target, roll);
}

// For a Null entity, Result{} makes each of these getters answer 0.0. An entity standing at the
// origin with no rotation gives the same 0.0, so the answer alone does not show which case
// happened.
float EntityX(const TEntityPtr& entity, int global) { return Forward(entity, &TEntity::EntityX, global); }
float EntityY(const TEntityPtr& entity, int global) { return Forward(entity, &TEntity::EntityY, global); }
float EntityZ(const TEntityPtr& entity, int global) { return Forward(entity, &TEntity::EntityZ, global); }
float EntityPitch(const TEntityPtr& entity, int global) { return Forward(entity, &TEntity::EntityPitch, global); }
float EntityYaw(const TEntityPtr& entity, int global) { return Forward(entity, &TEntity::EntityYaw, global); }
float EntityRoll(const TEntityPtr& entity, int global) { return Forward(entity, &TEntity::EntityRoll, global); }
float EntityScaleX(const TEntityPtr& entity, int global) { return Forward(entity, &TEntity::EntityScaleX, global); }
float EntityScaleY(const TEntityPtr& entity, int global) { return Forward(entity, &TEntity::EntityScaleY, global); }
float EntityScaleZ(const TEntityPtr& entity, int global) { return Forward(entity, &TEntity::EntityScaleZ, global); }
// Row and column reach GetMatElement unchecked; a Null entity answers 0.0 for any row and column.
float GetMatElement(const TEntityPtr& entity, int row, int column) {
    return Forward(entity, &TEntity::GetMatElement, row, column);
}

int EntityColor(const TEntityPtr& entity, float red, float green, float blue) {
    return Forward(entity, &TEntity::EntityColor, red, green, blue);
}
int EntityAlpha(const TEntityPtr& entity, float alpha) { return Forward(entity, &TEntity::EntityAlpha, alpha); }
int EntityShininess(const TEntityPtr& entity, float shininess) {
    return Forward(entity, &TEntity::EntityShininess, shininess);
}
int EntityBlend(const TEntityPtr& entity, int blend) { return Forward(entity, &TEntity::EntityBlend, blend); }
int EntityFX(const TEntityPtr& entity, int fx) { return Forward(entity, &TEntity::EntityFX, fx); }
int EntityAutoFade(const TEntityPtr& entity, float near, float far) {
    return Forward(entity, &TEntity::EntityAutoFade, near, far);
}
// Only meshes (sprites among them) are drawn, so only they take a texture or a brush this
// way; any other kind is left as it is.
int EntityTexture(const TEntityPtr& entity, const TTexturePtr& texture, int frame, int index) {
    // dynamic_pointer_cast answers Null for anything that is not a TMesh, and Forward then answers
    // 0 without calling. For example, a camera passed here gives 0 and keeps its state. The
    // TEntity member pointer can be invoked on the TMesh object because the cast itself needs
    // TMesh to derive from TEntity.
    return Forward(std::dynamic_pointer_cast<TMesh>(entity), &TEntity::EntityTexture, texture, frame, index);
}
// PaintEntity uses the same cast, so a non-mesh entity answers 0 and its brush stays as it was.
int PaintEntity(const TEntityPtr& entity, const TBrushPtr& brush) {
    return Forward(std::dynamic_pointer_cast<TMesh>(entity), &TEntity::PaintEntity, brush);
}

int EntityOrder(const TEntityPtr& entity, int order) { return Forward(entity, &TEntity::EntityOrder, order); }
int ShowEntity(const TEntityPtr& entity) { return Forward(entity, &TEntity::ShowEntity); }
int HideEntity(const TEntityPtr& entity) { return Forward(entity, &TEntity::HideEntity); }
int NameEntity(const TEntityPtr& entity, const std::string& name) {
    return Forward(entity, &TEntity::NameEntity, name);
}
// The result type is std::string, so a Null entity answers an empty text. A nameless entity can
// answer the same.
std::string EntityName(const TEntityPtr& entity) { return Forward(entity, &TEntity::EntityName); }
std::string EntityClass(const TEntityPtr& entity) { return Forward(entity, &TEntity::EntityClass); }
int EntityParent(const TEntityPtr& entity, const TEntityPtr& parent, int global) {
    return Forward(entity, &TEntity::EntityParent, parent, global);
}
// A Null entity answers an empty pointer here, as it does for GetChild and FindChild below.
TEntityPtr GetParent(const TEntityPtr& entity) { return Forward(entity, &TEntity::GetParent); }
int CountChildren(const TEntityPtr& entity) { return Forward(entity, &TEntity::CountChildren); }
TEntityPtr GetChild(const TEntityPtr& entity, int index) { return Forward(entity, &TEntity::GetChild, index); }
TEntityPtr FindChild(const TEntityPtr& entity, const std::string& name) {
    return Forward(entity, &TEntity::FindChild, name);
}

// Only the first entity is checked for Null; `other` goes to the method unchecked, and its
// handling is the method's. DeltaYaw and DeltaPitch below work the same way.
float EntityDistance(const TEntityPtr& entity, const TEntityPtr& other) {
    return Forward(entity, &TEntity::EntityDistance, other);
}
float DeltaYaw(const TEntityPtr& entity, const TEntityPtr& other) { return Forward(entity, &TEntity::DeltaYaw, other); }
float DeltaPitch(const TEntityPtr& entity, const TEntityPtr& other) {
    return Forward(entity, &TEntity::DeltaPitch, other);
}
int MeshCullRadius(const TEntityPtr& entity, float radius) {
    return Forward(entity, &TEntity::MeshCullRadius, radius);
}
// ResetEntity on a Null entity answers 0 without calling.
int ResetEntity(const TEntityPtr& entity) { return Forward(entity, &TEntity::ResetEntity); }

// These are static, so neither `source` nor `destination` is checked for Null here; both go to
// TEntity unchanged.
int TFormPoint(float x, float y, float z, const TEntityPtr& source, const TEntityPtr& destination) {
    return TEntity::TFormPoint(x, y, z, source, destination);
}
int TFormVector(float x, float y, float z, const TEntityPtr& source, const TEntityPtr& destination) {
    return TEntity::TFormVector(x, y, z, source, destination);
}
int TFormNormal(float x, float y, float z, const TEntityPtr& source, const TEntityPtr& destination) {
    return TEntity::TFormNormal(x, y, z, source, destination);
}
// These read whatever the latest TFormPoint, TFormVector or TFormNormal left, whichever entities
// that call used.
float TFormedX() { return TEntity::TFormedX(); }
float TFormedY() { return TEntity::TFormedY(); }
float TFormedZ() { return TEntity::TFormedZ(); }

}  // namespace prismatek
