// Entity transforms. The interface is left-handed (z into the screen); storage and world
// matrices are OpenGL's right-handed ones, so pz holds -z and rx holds -pitch. Every setter
// negates on the way in and every getter on the way out.

#include <cmath>
#include <vector>

#include "prismatek/core/degrees.h"
#include "prismatek/core/entity.h"

namespace prismatek {
namespace {

// A zero scale cannot be undone; dividing by it would spread infinities and NaNs through
// the positions and matrices below. Such an axis is left as it is instead.
float InverseScale(float scale) { return scale == 0.0f ? 1.0f : 1.0f / scale; }

// Undoes the local rotation and scale of every entity from `e` up to the root, the inverse
// of the chain built from local fields rather than from the world matrix. With
// `with_translation` the local positions are undone too (points), else not (directions).
void MultiplyInverseChain(TMatrix& m, const TEntity* e, bool with_translation) {
    for (; e; e = e->parent) {
        m.Scale(InverseScale(e->sx), InverseScale(e->sy), InverseScale(e->sz));
        m.RotateRoll(-e->rz);
        m.RotatePitch(-e->rx);
        m.RotateYaw(-e->ry);
        if (with_translation) m.Translate(-e->px, -e->py, -e->pz);
    }
}

// The translation row of `m` after a final Translate(x, y, -z), in interface form.
void TranslatedRow(TMatrix& m, float& x, float& y, float& z) {
    m.Translate(x, y, -z);
    x = m.grid[3][0];
    y = m.grid[3][1];
    z = -m.grid[3][2];
}

}  // namespace

// ---- Matrix upkeep -----------------------------------------------------------------------------

namespace {

// Calls visit(parent, child) for every descendant of `top`, parents first; a child whose
// visit answers false is not descended into.
template <class Visit>
void WalkBelow(TEntity& top, Visit visit) {
    // Each child needs only its parent's finished state, so any order that visits parents
    // first will do; a stack keeps deep hierarchies off the call stack.
    std::vector<TEntity*> stack{&top};
    while (!stack.empty()) {
        TEntity* e = stack.back();
        stack.pop_back();
        for (const auto& child : e->child_list)
            if (visit(*e, *child) && !child->child_list.Empty()) stack.push_back(child.get());
    }
}

}  // namespace

void TEntity::InheritFromParent() {
    if (parent) {
        above_sx_ = parent->sx * parent->above_sx_;
        above_sy_ = parent->sy * parent->above_sy_;
        above_sz_ = parent->sz * parent->above_sz_;
        hidden_above_ = parent->hide == 1 || parent->hidden_above_;
    } else {
        above_sx_ = above_sy_ = above_sz_ = 1;
        hidden_above_ = false;
    }
}

void TEntity::InheritBelow(TEntity& top) {
    WalkBelow(top, [](TEntity&, TEntity& child) {
        child.InheritFromParent();
        return true;
    });
}

void TEntity::PassHiddenBelow(TEntity& top) {
    WalkBelow(top, [](TEntity& e, TEntity& child) {
        const bool hidden = e.hide == 1 || e.hidden_above_;
        if (child.hidden_above_ == hidden) return false;  // so is everything below it
        child.hidden_above_ = hidden;
        return true;
    });
}

int TEntity::UpdateMat(int load_identity) {
    InheritFromParent();
    if (load_identity == 1) mat.LoadIdentity();
    mat.Translate(px, py, pz);
    mat.Rotate(rx, ry, rz);
    mat.Scale(sx, sy, sz);
    return 0;
}

int TEntity::UpdateChildren(TEntity& entity) {
    WalkBelow(entity, [](TEntity& e, TEntity& child) {
        child.mat = e.mat;
        child.UpdateMat(0);
        return true;
    });
    return 0;
}

void TEntity::RefreshMatrix() {
    if (parent) {
        mat = parent->mat;
        UpdateMat(0);
    } else {
        UpdateMat(1);
    }
    if (!child_list.Empty()) UpdateChildren(*this);
}

// ---- Setters -------------------------------------------------------------------------------------

int TEntity::PositionEntity(float x, float y, float z, int global) {
    if (global == 1 && parent) {
        const TEntity& p = *parent;
        TMatrix m;
        m.LoadIdentity();
        m.Scale(InverseScale(p.EntityScaleX(1)), InverseScale(p.EntityScaleY(1)), InverseScale(p.EntityScaleZ(1)));
        m.RotateRoll(-p.EntityRoll(1));
        m.RotatePitch(p.EntityPitch(1));
        m.RotateYaw(-p.EntityYaw(1));
        m.Translate(x - p.EntityX(1), y - p.EntityY(1), -z + p.EntityZ(1));
        px = m.grid[3][0];
        py = m.grid[3][1];
        pz = m.grid[3][2];
    } else {
        px = x, py = y, pz = -z;
    }
    RefreshMatrix();
    return 0;
}

namespace {

// MoveEntity's step in stored form: (x, y, z) turned by the stored angles.
void AddTurnedStep(float rx, float ry, float rz, float x, float y, float z, float& px, float& py, float& pz) {
    TMatrix m;
    m.LoadIdentity();
    m.RotateYaw(ry);
    m.RotatePitch(rx);
    m.RotateRoll(rz);
    m.Translate(x, y, -z);
    px += m.grid[3][0];
    py += m.grid[3][1];
    pz += m.grid[3][2];
}

}  // namespace

int TEntity::MoveEntity(float x, float y, float z) {
    AddTurnedStep(rx, ry, rz, x, y, z, px, py, pz);
    RefreshMatrix();
    return 0;
}

void TEntity::MovedPosition(float pitch, float yaw, float roll, float x, float y, float z, float& px, float& py,
                            float& pz) {
    float stored_z = -pz;
    AddTurnedStep(-pitch, yaw, roll, x, y, z, px, py, stored_z);
    pz = -stored_z;
}

int TEntity::TranslateEntity(float x, float y, float z, int global) {
    if (global == 1 && parent) {
        const TEntity& p = *parent;
        TMatrix m;
        m.LoadIdentity();
        m.RotateRoll(-p.EntityRoll(1));
        m.RotatePitch(p.EntityPitch(1));
        m.RotateYaw(-p.EntityYaw(1));
        m.Translate(x, y, -z);
        px += m.grid[3][0];
        py += m.grid[3][1];
        pz += m.grid[3][2];
    } else {
        px += x, py += y, pz += -z;
    }
    RefreshMatrix();
    return 0;
}

int TEntity::ScaleEntity(float x, float y, float z, int global) {
    sx = x, sy = y, sz = z;
    if (global == 1) {
        for (const TEntity* a = parent; a; a = a->parent) {
            sx *= InverseScale(a->sx);
            sy *= InverseScale(a->sy);
            sz *= InverseScale(a->sz);
        }
    }
    RefreshMatrix();
    return 0;
}

int TEntity::RotateEntity(float pitch, float yaw, float roll, int global) {
    if (global == 1 && parent) {
        pitch -= parent->EntityPitch(1);
        yaw -= parent->EntityYaw(1);
        roll -= parent->EntityRoll(1);
    }
    rx = -pitch, ry = yaw, rz = roll;
    RefreshMatrix();
    return 0;
}

int TEntity::TurnEntity(float pitch, float yaw, float roll, int /*global*/) {
    rx -= pitch;
    ry += yaw;
    rz += roll;
    RefreshMatrix();
    return 0;
}

int TEntity::PointEntity(const std::shared_ptr<TEntity>& target, float roll) {
    if (!target) return 0;
    const float dx = EntityX(1) - target->EntityX(1);
    const float dy = EntityY(1) - target->EntityY(1);
    const float dz = EntityZ(1) - target->EntityZ(1);
    const float pitch = DegATan2(dy, std::sqrt(dx * dx + dz * dz));
    const float yaw = DegATan2(dx, -dz);
    return RotateEntity(pitch, yaw, roll, 1);
}

// ---- Getters --------------------------------------------------------------------------------------

float TEntity::EntityX(int global) const { return global == 0 ? px : mat.grid[3][0]; }
float TEntity::EntityY(int global) const { return global == 0 ? py : mat.grid[3][1]; }
float TEntity::EntityZ(int global) const { return global == 0 ? -pz : -mat.grid[3][2]; }

float TEntity::EntityPitch(int global) const {
    if (global == 0) return -rx;
    const auto& g = mat.grid;
    return SnapToZero(DegATan2(g[2][1], std::sqrt(g[2][0] * g[2][0] + g[2][2] * g[2][2])));
}

float TEntity::EntityYaw(int global) const {
    if (global == 0) return ry;
    return DegATan2(SnapToZero(mat.grid[2][0]), SnapToZero(mat.grid[2][2]));
}

float TEntity::EntityRoll(int global) const {
    if (global == 0) return rz;
    return DegATan2(SnapToZero(mat.grid[0][1]), SnapToZero(mat.grid[1][1]));
}

float TEntity::EntityScaleX(int global) const { return global == 1 ? sx * above_sx_ : sx; }
float TEntity::EntityScaleY(int global) const { return global == 1 ? sy * above_sy_ : sy; }
float TEntity::EntityScaleZ(int global) const { return global == 1 ? sz * above_sz_ : sz; }

float TEntity::GetMatElement(int row, int column) const {
    if (row < 0 || row > 3 || column < 0 || column > 3) return 0.0f;
    return mat.grid[row][column];
}

// ---- Relations between entities --------------------------------------------------------------

float TEntity::EntityDistance(const std::shared_ptr<TEntity>& other) const {
    return std::sqrt(EntityDistanceSquared(other));
}

float TEntity::EntityDistanceSquared(const std::shared_ptr<TEntity>& other) const {
    if (!other) return 0.0f;
    const float dx = other->mat.grid[3][0] - mat.grid[3][0];
    const float dy = other->mat.grid[3][1] - mat.grid[3][1];
    const float dz = other->mat.grid[3][2] - mat.grid[3][2];
    return dx * dx + dy * dy + dz * dz;
}

float TEntity::EntityDistanceSquared0(const std::shared_ptr<TEntity>& other) const {
    if (!other) return 0.0f;
    const float dx = other->EntityX(1) - EntityX(1);
    const float dy = other->EntityY(1) - EntityY(1);
    const float dz = other->EntityZ(1) - EntityZ(1);
    return dx * dx + dy * dy + dz * dz;
}

float TEntity::DeltaYaw(const std::shared_ptr<TEntity>& other) const {
    if (!other) return 0.0f;
    return -DegATan2(other->EntityX(1) - EntityX(1), other->EntityZ(1) - EntityZ(1));
}

float TEntity::DeltaPitch(const std::shared_ptr<TEntity>& other) const {
    if (!other) return 0.0f;
    const float dx = other->EntityX(1) - EntityX(1);
    const float dz = other->EntityZ(1) - EntityZ(1);
    return -DegATan2(other->EntityY(1) - EntityY(1), std::sqrt(dx * dx + dz * dz));
}

// ---- Conversions between spaces ---------------------------------------------------------------

namespace {

// Carries (x, y, z) from the space of `source` to world space and on into the space of
// `destination` (Null: world space on that side). A point moves with the translations, a
// direction only turns and scales.
void TForm(float x, float y, float z, const TEntity* source, const TEntity* destination, bool point) {
    if (source) {
        TMatrix m = source->mat;
        if (!point) {
            for (int j = 0; j < 3; ++j) m.grid[3][j] = m.grid[j][3] = 0.0f;
            m.grid[3][3] = 1.0f;
        }
        TranslatedRow(m, x, y, z);
    }
    if (destination) {
        TMatrix m;
        m.LoadIdentity();
        MultiplyInverseChain(m, destination, point);
        TranslatedRow(m, x, y, z);
    }
    TEntity::tformed_x = x;
    TEntity::tformed_y = y;
    TEntity::tformed_z = z;
}

}  // namespace

int TEntity::TFormPoint(float x, float y, float z, const std::shared_ptr<TEntity>& source,
                        const std::shared_ptr<TEntity>& destination) {
    TForm(x, y, z, source.get(), destination.get(), true);
    return 0;
}

int TEntity::TFormVector(float x, float y, float z, const std::shared_ptr<TEntity>& source,
                         const std::shared_ptr<TEntity>& destination) {
    TForm(x, y, z, source.get(), destination.get(), false);
    return 0;
}

int TEntity::TFormNormal(float x, float y, float z, const std::shared_ptr<TEntity>& source,
                         const std::shared_ptr<TEntity>& destination) {
    TFormVector(x, y, z, source, destination);
    const float length = std::sqrt(tformed_x * tformed_x + tformed_y * tformed_y + tformed_z * tformed_z);
    // A zero vector has no direction; it stays zero instead of becoming NaN.
    if (length != 0.0f) {
        tformed_x /= length;
        tformed_y /= length;
        tformed_z /= length;
    }
    return 0;
}

}  // namespace prismatek
