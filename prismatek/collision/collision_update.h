#pragma once
// The collision update, the first step of every world update. Each entity of a collision
// type that has moved since its last update is swept, as an ellipsoid of its radii, from
// its old position to where it stands now, against the visible entities that the rules of
// its type name; every nearest hit is recorded as an impact and answered by the rule's
// response (stop or slide), and the entity is put where the responses leave it. Types go
// in ascending order, entities in list order, and each turn ends (entity placed, old
// position stored) before the next begins.

namespace prismatek {

class TEntity;

int UpdateCollisions();

// 0 when the moving entity stands exactly where its last collision update left it; the
// target plays no part.
int QuickCheck(const TEntity& moving, const TEntity& target);

}  // namespace prismatek
