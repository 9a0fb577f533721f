#pragma once
// TEntity: the node of the scene graph that every entity kind (pivot, camera, light, mesh,
// sprite, bone) derives from. One record carries, for every kind, the place in the
// hierarchy, the local transform with its cached world matrix, name and class, visibility,
// draw order, the material brush, the culling radius, the collision and pick settings and
// the animation state.
//
// Ownership: entities are made with platform::New<Kind>() and held by std::shared_ptr.
// `entity_list` holds every live entity and a parent holds its children; a child's
// `parent` is a plain pointer that the parent clears when it lets the child go, so it
// never dangles. Freeing (FreeEntity) takes an entity and its subtree out of every list;
// the objects go when their last reference goes. Freeing twice is harmless.
//
// How a kind plugs in:
//   - Create: make it with platform::New<Kind>(), set `class_name`, then JoinWorld(parent):
//     AddParent, EntityListAdd(entity_list) and the first world matrix.
//   - CopyEntity(parent): make the new object, call CopyBase(copy, parent) for the shared
//     steps, then copy the kind's own fields.
//   - FreeEntity(): call TEntity::FreeEntity() first, then release the kind's own lists.
//     The base frees the subtree without recursing, calling each descendant's own
//     FreeEntity, so a kind's override must not free its children itself.
//   - Update(): per-view GL work (drawing, light set-up); Alpha(): 1 when drawn blended.
//
// Picking and collision are built above the core but keep lists of entities (the pick
// list, the lists per collision type). The entity reaches them through `hooks`, which those
// subsystems fill in when the engine starts; an empty hook means there is nothing to join,
// leave or pick. The collision, pick and animation methods declared at the end of the
// class are defined by those subsystems.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/list.h"
#include "platform/memory.h"
#include "prismatek/core/matrix.h"

namespace prismatek {

class TBrush;
class TTexture;
class TSurface;
class TCollisionImpact;
class TEntity;

using TEntityList = platform::TList<TEntity>;
using TEntityLink = TEntityList::TLink;

// Calls from the entity into picking and collision (see the header comment).
struct TEntityHooks {
    // FreeEntity: take the entity out of the pick list and its collision-type list. Called
    // whenever pick_mode or collision_type is not 0, also on a second free, so it must
    // tolerate an entity that is in neither list any more.
    std::function<void(TEntity&)> leave_lists;
    // CopyEntity: the copy carries the source's pick_mode and collision_type; put it into
    // the lists they call for.
    std::function<void(const std::shared_ptr<TEntity>&)> join_lists;
    // The entity's forwards to picking.
    std::function<std::shared_ptr<TEntity>(const std::shared_ptr<TEntity>& entity, float range)> entity_pick;
    std::function<std::shared_ptr<TEntity>(float x, float y, float z, float dx, float dy, float dz, float radius)>
        line_pick;
    std::function<int(const std::shared_ptr<TEntity>& source, const std::shared_ptr<TEntity>& destination)>
        entity_visible;
};

class TEntity : public std::enable_shared_from_this<TEntity> {
public:
    TEntity();
    virtual ~TEntity();
    TEntity(const TEntity&) = delete;
    TEntity& operator=(const TEntity&) = delete;

    // ---- The record ------------------------------------------------------------------
    TEntityList child_list;        // the children, in the order they were attached
    TEntity* parent = nullptr;     // not owning; nullptr for a root
    TMatrix mat;                   // world matrix; all zero until the creator builds it
    float px = 0, py = 0, pz = 0;  // local position; pz holds the negated z
    float sx = 1, sy = 1, sz = 1;  // local scale
    float rx = 0, ry = 0, rz = 0;  // local angles in degrees; rx holds the negated pitch
    float qw = 0, qx = 0, qy = 0, qz = 0;  // a model node's quaternion, stored and copied only
    std::string name;
    std::string class_name;        // "Pivot", "Camera", "Light", "Mesh", "Sprite", "Bone"
    int hide = 0;                  // 1 = hidden (see Hidden); change it with HideEntity/ShowEntity
    int order = 0;                 // draw order: > 0 first (higher first), < 0 last
    float alpha_order = 0;         // squared camera distance of a blended mesh (render pass)
    int auto_fade = 0;
    float fade_near = 0, fade_far = 0;
    float fade_alpha = 0;          // fade amount taken off the alpha (render pass)
    std::shared_ptr<TBrush> brush; // the entity's material; Null once freed
    float cull_radius = 0;         // < 0: fixed by MeshCullRadius; |value| is used
    float radius_x = 1, radius_y = 1;
    float box_x = -1, box_y = -1, box_z = -1, box_w = 2, box_h = 2, box_d = 2;
    int collision_type = 0;        // 0..99; while not 0 the entity is in that type's list
    int no_collisions = 0;
    std::vector<std::shared_ptr<TCollisionImpact>> collision;  // impacts of the last update
    int pick_mode = 0;             // 0 none, 1 sphere, 2 polygon, 3 box
    int obscurer = 0;
    int anim = 0, anim_render = 0, anim_mode = 0;
    float anim_time = 0, anim_speed = 0;
    int anim_seq = 0, anim_trans = 0, anim_dir = 1;
    platform::CountedVector<int> anim_seqs_first = platform::CountedVector<int>(1, 0);
    platform::CountedVector<int> anim_seqs_last = platform::CountedVector<int>(1, 0);
    int no_seqs = 0, anim_update = 0;
    float old_x = 0, old_y = 0, old_z = 0;  // global position at the last collision update
    std::optional<TEntityLink> link;        // place in entity_list
    bool freed = false;                     // set by FreeEntity; a freed entity never rejoins the graph

    // ---- Bookkeeping for O(1) removal -------------------------------------------------
    std::optional<TEntityLink> child_link;      // place in the parent's child_list
    std::optional<TEntityLink> pick_link;       // kept by picking
    std::optional<TEntityLink> collision_link;  // kept by collision

    // ---- Class-level data -------------------------------------------------------------
    static TEntityList entity_list;  // every live entity, ordered by EntityListAdd
    static float tformed_x, tformed_y, tformed_z;
    static TEntityHooks hooks;

    // ---- Operations each kind supplies or extends -----------------------------------------
    virtual std::shared_ptr<TEntity> CopyEntity(const std::shared_ptr<TEntity>& parent) = 0;
    virtual int Update() = 0;
    virtual int FreeEntity();
    // 1 when the entity is drawn blended in any part (meshes); other kinds are never drawn.
    virtual int Alpha() { return 0; }
    // Cameras also re-sort their camera list.
    virtual int EntityOrder(int order);
    // Meshes also write the blend into their surfaces' brushes.
    virtual int EntityBlend(int blend);
    // Meshes answer true with the centre of their bounding box in their own space (interface
    // form); culling then centres the sphere there and scales the radius.
    virtual bool BoundsCentre(float& x, float& y, float& z) const;

    // ---- Hierarchy, names, visibility, order --------------------------------------------
    // Attaches to `parent` (Null: stays a root) and takes the parent's matrix; does not
    // leave a previous parent or rebuild the matrix. Refused (answers 0, nothing changes)
    // when `parent` is this entity or one of its descendants, or either one is freed.
    int AddParent(const std::shared_ptr<TEntity>& parent);
    // Re-parents; with global 1 the entity keeps its place, turn and size in the world, with
    // any other value its former global values become local ones under the new parent.
    // Refused when `parent` is this entity or one of its descendants, or either one is freed.
    int EntityParent(const std::shared_ptr<TEntity>& parent, int global);
    std::shared_ptr<TEntity> GetParent() const;
    int CountChildren() const;
    std::shared_ptr<TEntity> GetChild(int index) const;  // from 1
    std::shared_ptr<TEntity> FindChild(const std::string& name) const;
    static int CountAllChildren(const std::shared_ptr<TEntity>& entity, int count);
    // Descendant number `number` in depth-first pre-order (from 1) of `entity`, or of this
    // entity when `entity` is Null; `count` advances by one per descendant visited.
    std::shared_ptr<TEntity> GetChildFromAll(int number, int& count, const std::shared_ptr<TEntity>& entity);
    bool IsAncestorOf(const TEntity& other) const;

    int NameEntity(const std::string& name);
    std::string EntityName() const { return name; }
    std::string EntityClass() const { return class_name; }
    int ShowEntity();
    int HideEntity();
    int Hidden() const;  // 1 when this entity or any ancestor has hide 1; constant time
    // Inserts into `list` by `order` and answers the link. The link in entity_list is kept
    // in `link`; owners of other lists (the camera list) keep the one answered.
    TEntityLink EntityListAdd(TEntityList& list);

    // ---- Forwards to picking; ResetEntity ----------------------------------------------
    std::shared_ptr<TEntity> EntityPick(float range);
    std::shared_ptr<TEntity> LinePick(float x, float y, float z, float dx, float dy, float dz, float radius);
    int EntityVisible(const std::shared_ptr<TEntity>& source, const std::shared_ptr<TEntity>& destination);
    int ResetEntity();

    // ---- Transforms (global flag: 1 world space, 0 the parent's space) --------------------
    int UpdateMat(int load_identity);
    static int UpdateChildren(TEntity& entity);
    int PositionEntity(float x, float y, float z, int global);
    int MoveEntity(float x, float y, float z);
    // Where MoveEntity(x, y, z) takes an entity that stands at the local position (px, py,
    // pz) turned by the local angles (pitch, yaw, roll), all as the getters give them: the
    // same arithmetic without an entity, for trying many poses cheaply.
    static void MovedPosition(float pitch, float yaw, float roll, float x, float y, float z, float& px, float& py,
                              float& pz);
    int TranslateEntity(float x, float y, float z, int global);
    int ScaleEntity(float x, float y, float z, int global);
    int RotateEntity(float pitch, float yaw, float roll, int global);
    int TurnEntity(float pitch, float yaw, float roll, int global);
    int PointEntity(const std::shared_ptr<TEntity>& target, float roll);

    float EntityX(int global) const;
    float EntityY(int global) const;
    float EntityZ(int global) const;
    float EntityPitch(int global) const;
    float EntityYaw(int global) const;
    float EntityRoll(int global) const;
    // With global 1: the product of the local scales from this entity up to the root
    // (rotations not considered); constant time.
    float EntityScaleX(int global) const;
    float EntityScaleY(int global) const;
    float EntityScaleZ(int global) const;
    float GetMatElement(int row, int column) const;  // 0.0 outside 0..3

    float EntityDistance(const std::shared_ptr<TEntity>& other) const;
    float EntityDistanceSquared(const std::shared_ptr<TEntity>& other) const;
    float EntityDistanceSquared0(const std::shared_ptr<TEntity>& other) const;
    float DeltaYaw(const std::shared_ptr<TEntity>& other) const;
    float DeltaPitch(const std::shared_ptr<TEntity>& other) const;

    // From the space of `source` into that of `destination` (Null: world space); the
    // result goes to tformed_x/y/z.
    static int TFormPoint(float x, float y, float z, const std::shared_ptr<TEntity>& source,
                          const std::shared_ptr<TEntity>& destination);
    static int TFormVector(float x, float y, float z, const std::shared_ptr<TEntity>& source,
                           const std::shared_ptr<TEntity>& destination);
    static int TFormNormal(float x, float y, float z, const std::shared_ptr<TEntity>& source,
                           const std::shared_ptr<TEntity>& destination);
    static float TFormedX() { return tformed_x; }
    static float TFormedY() { return tformed_y; }
    static float TFormedZ() { return tformed_z; }

    // ---- Appearance and culling --------------------------------------------------------
    int EntityColor(float red, float green, float blue);  // 0..255
    int EntityAlpha(float alpha);
    int EntityShininess(float shine);
    int EntityTexture(const std::shared_ptr<TTexture>& texture, int frame, int index);
    int EntityFX(int fx);
    int EntityAutoFade(float near, float far);
    int PaintEntity(const std::shared_ptr<TBrush>& brush);
    int MeshCullRadius(float radius);
    int BoundingSphereNew(float& x, float& y, float& z, float& radius) const;

    // ---- Collision and picking settings (defined in prismatek/collision/) -----------------
    int EntityRadius(float radius_x, float radius_y);
    int EntityBox(float x, float y, float z, float width, float height, float depth);
    int EntityType(int type, int recursive);
    int EntityPickMode(int mode, int obscurer);
    std::shared_ptr<TEntity> EntityCollided(int type);
    int CountCollisions() const;
    float CollisionX(int index) const;
    float CollisionY(int index) const;
    float CollisionZ(int index) const;
    float CollisionNX(int index) const;
    float CollisionNY(int index) const;
    float CollisionNZ(int index) const;
    float CollisionTime(int index) const;
    std::shared_ptr<TEntity> CollisionEntity(int index) const;
    std::shared_ptr<TSurface> CollisionSurface(int index) const;
    int CollisionTriangle(int index) const;
    int GetEntityType() const;

    // ---- Animation sequences (defined in prismatek/animation/) -----------------------------
    int LoadAnimSeq(const std::string& file);
    int ExtractAnimSeq(int first_frame, int last_frame, int base_sequence);
    int Animate(int mode, float speed, int sequence, int transition);
    int SetAnimTime(float time, int sequence);
    int AnimSeq() const;
    int AnimLength() const;
    float AnimTime() const;
    int Animating() const;
    // The first and last frame of sequence `sequence`; false, leaving both alone, when the
    // entity has no such sequence.
    bool SequenceFrames(int sequence, int& first, int& last) const;

    // Rebuilds the world matrix from the parent's (identity for a root) and then the
    // descendants' matrices: what every transform setter does after storing its values.
    void RefreshMatrix();

protected:
    // A creator's duties: attach to `parent` (Null: a root), list in entity_list and build
    // the first world matrix.
    void JoinWorld(const std::shared_ptr<TEntity>& parent);

    enum class CopyLists { Join, Skip };
    // The copy steps every kind shares: the children are copied first (under `copy`), then
    // `copy` is attached to `parent` and listed, its matrix becomes the parent's (identity
    // for a root) times this entity's, the copied descendants' matrices are rebuilt, and the
    // transform, name, class and order are copied with `hide` 0. With CopyLists::Join the
    // culling radius, collision and pick settings are copied too and the copy joins the
    // lists they imply (bones skip them).
    void CopyBase(const std::shared_ptr<TEntity>& copy, const std::shared_ptr<TEntity>& parent,
                  CopyLists lists = CopyLists::Join);

private:
    // What the entity takes from its ancestors, kept as the world matrix is: renewed with
    // the matrix (UpdateMat), on every change of parent, and below an entity whose hide
    // changes. Hidden and the global scales then answer without walking to the root, which
    // matters for long chains (a menu hangs each picture under the one before).
    float above_sx_ = 1, above_sy_ = 1, above_sz_ = 1;  // product of the ancestors' local scales
    bool hidden_above_ = false;                         // some ancestor has hide 1
    void InheritFromParent();
    // Renews every descendant of `top`, parents first.
    static void InheritBelow(TEntity& top);
    // After `top`'s hide changed: renews hidden_above_ below it, down to where it holds.
    static void PassHiddenBelow(TEntity& top);

    bool RefusesParent(const std::shared_ptr<TEntity>& parent) const;
    void LeaveParent();
    void LeaveWorld();
};

}  // namespace prismatek
