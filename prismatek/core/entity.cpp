#include "prismatek/core/entity.h"

#include "prismatek/surfaces/brush.h"

namespace prismatek {

TEntityList TEntity::entity_list;
float TEntity::tformed_x = 0.0f;
float TEntity::tformed_y = 0.0f;
float TEntity::tformed_z = 0.0f;
TEntityHooks TEntity::hooks;

TEntity::TEntity() : brush(platform::New<TBrush>()) {}

TEntity::~TEntity() {
    // Children still attached outlive us only through other references; they become roots
    // rather than keep a pointer to freed memory.
    for (const auto& child : child_list) {
        child->parent = nullptr;
        child->child_link.reset();
    }
}

// ---- Hierarchy -------------------------------------------------------------------------

bool TEntity::IsAncestorOf(const TEntity& other) const {
    for (const TEntity* e = other.parent; e; e = e->parent)
        if (e == this) return true;
    return false;
}

bool TEntity::RefusesParent(const std::shared_ptr<TEntity>& new_parent) const {
    // A freed entity stays detached both ways: under a live parent a later copy of that
    // parent would copy it back into the world, and a freed parent is in no list to draw
    // or free what hangs under it.
    if (freed) return true;
    // An entity under itself would make every walk up or down the hierarchy endless.
    return new_parent && (new_parent->freed || new_parent.get() == this || IsAncestorOf(*new_parent));
}

void TEntity::LeaveParent() {
    if (!parent) return;
    TEntity* former = parent;
    parent = nullptr;
    InheritFromParent();
    InheritBelow(*this);
    auto link = *child_link;
    child_link.reset();
    former->child_list.Remove(link);  // may drop the last reference: touch nothing after it
}

int TEntity::AddParent(const std::shared_ptr<TEntity>& new_parent) {
    if (RefusesParent(new_parent)) return 0;
    auto self = shared_from_this();
    LeaveParent();  // an entity sits in one child list only
    if (!new_parent) return 0;
    parent = new_parent.get();
    mat = new_parent->mat;
    child_link = new_parent->child_list.AddLast(self);
    InheritFromParent();
    InheritBelow(*this);
    return 0;
}

int TEntity::EntityParent(const std::shared_ptr<TEntity>& new_parent, int global) {
    if (RefusesParent(new_parent)) return 0;
    auto self = shared_from_this();
    const float x = EntityX(1), y = EntityY(1), z = EntityZ(1);
    const float pitch = EntityPitch(1), yaw = EntityYaw(1), roll = EntityRoll(1);
    const float scale_x = EntityScaleX(1), scale_y = EntityScaleY(1), scale_z = EntityScaleZ(1);
    LeaveParent();
    px = x, py = y, pz = -z;
    rx = -pitch, ry = yaw, rz = roll;
    sx = scale_x, sy = scale_y, sz = scale_z;
    if (!new_parent) {
        UpdateMat(1);
        UpdateChildren(*this);
        return 0;
    }
    AddParent(new_parent);
    if (global == 1) {
        PositionEntity(x, y, z, 1);
        RotateEntity(pitch, yaw, roll, 1);
        ScaleEntity(scale_x, scale_y, scale_z, 1);
    } else {
        UpdateMat(0);
        UpdateChildren(*this);
    }
    return 0;
}

std::shared_ptr<TEntity> TEntity::GetParent() const { return parent ? parent->shared_from_this() : nullptr; }

int TEntity::CountChildren() const { return static_cast<int>(child_list.Count()); }

std::shared_ptr<TEntity> TEntity::GetChild(int index) const {
    int position = 0;
    for (const auto& child : child_list)
        if (++position == index) return child;
    return nullptr;
}

namespace {

// Depth-first pre-order over the descendants of `root` (each child before its own
// descendants, siblings in child order) with an explicit stack, so a deep hierarchy cannot
// exhaust the call stack. `visit` answers true to stop the walk.
template <class Visit>
void WalkDescendants(const TEntity& root, Visit visit) {
    std::vector<const TEntity*> stack{&root};
    while (!stack.empty()) {
        const TEntity* e = stack.back();
        stack.pop_back();
        if (e != &root && visit(*e)) return;
        for (auto it = e->child_list.end(); it != e->child_list.begin();) stack.push_back((--it)->get());
    }
}

}  // namespace

std::shared_ptr<TEntity> TEntity::FindChild(const std::string& wanted) const {
    const TEntity* found = nullptr;
    WalkDescendants(*this, [&](const TEntity& e) {
        if (e.name == wanted) found = &e;
        return found != nullptr;
    });
    return found ? const_cast<TEntity*>(found)->shared_from_this() : nullptr;
}

int TEntity::CountAllChildren(const std::shared_ptr<TEntity>& entity, int count) {
    if (entity) WalkDescendants(*entity, [&](const TEntity&) { return ++count, false; });
    return count;
}

std::shared_ptr<TEntity> TEntity::GetChildFromAll(int number, int& count, const std::shared_ptr<TEntity>& entity) {
    const TEntity* found = nullptr;
    WalkDescendants(entity ? *entity : *this, [&](const TEntity& e) {
        if (++count == number) found = &e;
        return found != nullptr;
    });
    return found ? const_cast<TEntity*>(found)->shared_from_this() : nullptr;
}

// ---- Names, visibility, order ------------------------------------------------------------

int TEntity::NameEntity(const std::string& new_name) {
    name = new_name;
    return 0;
}

int TEntity::ShowEntity() {
    const bool was_hidden = hide == 1;
    hide = 0;
    if (was_hidden) PassHiddenBelow(*this);
    return 0;
}

int TEntity::HideEntity() {
    const bool was_hidden = hide == 1;
    hide = 1;
    if (!was_hidden) PassHiddenBelow(*this);
    return 0;
}

int TEntity::Hidden() const { return hide == 1 || hidden_above_ ? 1 : 0; }

int TEntity::EntityOrder(int new_order) {
    order = new_order;
    return 0;
}

TEntityLink TEntity::EntityListAdd(TEntityList& list) {
    const bool world = &list == &entity_list;
    if (world && link) {  // listed twice would draw twice and be freed twice
        entity_list.Remove(*link);
        link.reset();
    }
    auto self = shared_from_this();
    TEntityLink at;
    if (order > 0) {
        auto it = list.begin();
        while (it != list.end() && (*it)->order > order) ++it;
        at = list.InsertBefore(it, self);
    } else {
        auto it = list.end();
        while (it != list.begin() && (*std::prev(it))->order < order) --it;
        at = list.InsertBefore(it, self);  // after the last element of greater or equal order
    }
    if (world) link = at;
    return at;
}

// ---- Forwards to picking ---------------------------------------------------------------------

std::shared_ptr<TEntity> TEntity::EntityPick(float range) {
    return hooks.entity_pick ? hooks.entity_pick(shared_from_this(), range) : nullptr;
}

std::shared_ptr<TEntity> TEntity::LinePick(float x, float y, float z, float dx, float dy, float dz, float radius) {
    return hooks.line_pick ? hooks.line_pick(x, y, z, dx, dy, dz, radius) : nullptr;
}

int TEntity::EntityVisible(const std::shared_ptr<TEntity>& source, const std::shared_ptr<TEntity>& destination) {
    // Without picking nothing can stand in the way.
    return hooks.entity_visible ? hooks.entity_visible(source, destination) : 1;
}

int TEntity::ResetEntity() {
    no_collisions = 0;
    collision.clear();
    old_x = EntityX(1);
    old_y = EntityY(1);
    old_z = EntityZ(1);
    return 0;
}

// ---- Freeing ---------------------------------------------------------------------------------

namespace {

// The descendants still to be freed by the FreeEntity walk running now (Null when none
// runs). A FreeEntity called from inside the walk frees its entity and leaves its children
// here instead of recursing, so a deep hierarchy frees in constant stack depth.
std::vector<std::shared_ptr<TEntity>>* pendingFrees = nullptr;

struct FreeWalk {
    std::vector<std::shared_ptr<TEntity>> pending;
    FreeWalk() { pendingFrees = &pending; }
    ~FreeWalk() { pendingFrees = nullptr; }
};

}  // namespace

void TEntity::LeaveWorld() {
    freed = true;
    if (link) {
        entity_list.Remove(*link);
        link.reset();
    }
    if ((collision_type != 0 || pick_mode != 0) && hooks.leave_lists) hooks.leave_lists(*this);
    LeaveParent();
    // The matrix stays: a stray call on a freed entity then reads old values instead of
    // failing. The brush goes, as nothing draws a freed entity.
    if (brush) {
        brush->FreeBrush();
        brush = nullptr;
    }
}

int TEntity::FreeEntity() {
    auto self = shared_from_this();  // leaving the lists may drop every other reference
    std::vector<std::shared_ptr<TEntity>> children(child_list.begin(), child_list.end());
    LeaveWorld();
    if (pendingFrees) {
        pendingFrees->insert(pendingFrees->end(), children.rbegin(), children.rend());
        return 0;
    }
    FreeWalk walk;
    walk.pending.assign(children.rbegin(), children.rend());
    while (!walk.pending.empty()) {
        auto next = std::move(walk.pending.back());
        walk.pending.pop_back();
        next->FreeEntity();  // the kind's own: it frees the entity and queues its children
    }
    return 0;
}

// ---- Creation and copying ----------------------------------------------------------------------

void TEntity::JoinWorld(const std::shared_ptr<TEntity>& new_parent) {
    AddParent(new_parent);
    EntityListAdd(entity_list);
    RefreshMatrix();
}

namespace {

// A copy's first collision sweep starts where the copy stands, not at the origin. Copied
// descendants stand right only once the top copy's matrix is in place, so every level
// settles its whole subtree and the top level's pass is the one that counts.
void StartSweepsWhereStanding(TEntity& top) {
    std::vector<TEntity*> stack{&top};
    while (!stack.empty()) {
        TEntity* e = stack.back();
        stack.pop_back();
        e->old_x = e->EntityX(1);
        e->old_y = e->EntityY(1);
        e->old_z = e->EntityZ(1);
        for (const auto& child : e->child_list) stack.push_back(child.get());
    }
}

}  // namespace

void TEntity::CopyBase(const std::shared_ptr<TEntity>& copy, const std::shared_ptr<TEntity>& copy_parent,
                       CopyLists lists) {
    // The children are copied before the copy is attached anywhere, so copying an entity
    // under itself copies only what was there before.
    const std::vector<std::shared_ptr<TEntity>> children(child_list.begin(), child_list.end());
    for (const auto& child : children) child->CopyEntity(copy);

    copy->AddParent(copy_parent);
    copy->EntityListAdd(entity_list);  // order is still 0 here: the copy lists as a new entity would
    if (lists == CopyLists::Join) {
        copy->cull_radius = cull_radius;
        copy->radius_x = radius_x, copy->radius_y = radius_y;
        copy->box_x = box_x, copy->box_y = box_y, copy->box_z = box_z;
        copy->box_w = box_w, copy->box_h = box_h, copy->box_d = box_d;
        copy->collision_type = collision_type;
        copy->pick_mode = pick_mode;
        copy->obscurer = obscurer;
        if ((collision_type != 0 || pick_mode != 0) && hooks.join_lists) hooks.join_lists(copy);
    }

    if (copy_parent) {
        copy->mat = copy_parent->mat;
    } else {
        copy->mat.LoadIdentity();
    }
    copy->mat.Multiply(mat);
    UpdateChildren(*copy);
    StartSweepsWhereStanding(*copy);

    copy->px = px, copy->py = py, copy->pz = pz;
    copy->sx = sx, copy->sy = sy, copy->sz = sz;
    copy->rx = rx, copy->ry = ry, copy->rz = rz;
    copy->qw = qw, copy->qx = qx, copy->qy = qy, copy->qz = qz;
    copy->name = name;
    copy->class_name = class_name;
    copy->order = order;
    copy->hide = 0;
    InheritBelow(*copy);  // the copy's scale and hide are in place only now
}

}  // namespace prismatek
