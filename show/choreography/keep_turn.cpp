#include "show/choreography/keep_turn.h"

#include <cmath>
#include <vector>

#include "prismatek/core/degrees.h"
#include "prismatek/core/matrix.h"

namespace korvelle {
namespace {

using prismatek::TEntity;
using prismatek::TMatrix;

// Below this the picture's z axis points straight up or down: its yaw and roll turn about
// the same axis, so the yaw is taken as 0 and the roll carries the whole turn.
constexpr float kStraightUpOrDown = 1e-5f;

// The world turn of `e`, built from the local angles along its chain (reading angles back
// from the world matrix would lose the yaw of a picture lying flat).
TMatrix ChainTurn(const TEntity* e) {
    std::vector<const TEntity*> chain;
    for (; e; e = e->parent) chain.push_back(e);
    TMatrix turn;
    turn.LoadIdentity();
    for (auto link = chain.rbegin(); link != chain.rend(); ++link) turn.Rotate((*link)->rx, (*link)->ry, (*link)->rz);
    return turn;
}

struct Angles {
    float pitch, yaw, roll;
};

// Pitch, yaw and roll whose RotateEntity gives `turn`. Pitch and yaw aim the z axis; the
// roll is what is left once they are undone, so the angles rebuild the turn even where the
// yaw is arbitrary.
Angles AnglesOf(const TMatrix& turn) {
    const auto& g = turn.grid;
    const float level = std::hypot(g[2][0], g[2][2]);
    const float pitch = prismatek::DegATan2(g[2][1], level);
    const float yaw = level > kStraightUpOrDown ? prismatek::DegATan2(g[2][0], g[2][2]) : 0.0f;
    TMatrix aimed;
    aimed.LoadIdentity();
    aimed.Rotate(-pitch, yaw, 0);
    TMatrix rest = aimed.Inverse();
    rest.Multiply(turn);
    return {pitch, yaw, prismatek::DegATan2(rest.grid[0][1], rest.grid[0][0])};
}

}  // namespace

void AttachKeepingTurn(TEntity& entity, const std::shared_ptr<TEntity>& parent) {
    if (entity.parent == parent.get()) {
        const float pitch = entity.EntityPitch(0), yaw = entity.EntityYaw(0), roll = entity.EntityRoll(0);
        entity.EntityParent(parent, 1);
        entity.RotateEntity(pitch, yaw, roll, 0);
        return;
    }
    const TMatrix world = ChainTurn(&entity);
    entity.EntityParent(parent, 1);
    if (entity.parent != parent.get()) return;  // the engine refused the parent
    TMatrix local = ChainTurn(entity.parent).Inverse();
    local.Multiply(world);
    const Angles angles = AnglesOf(local);
    entity.RotateEntity(angles.pitch, angles.yaw, angles.roll, 0);
}

}  // namespace korvelle
