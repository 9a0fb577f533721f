/*
 * Free animation commands, each passing its entity and the matching TEntity member pointer to
 * commands::Forward with the remaining arguments in the same order. The return type follows the
 * member, so AnimTime yields a float and the others an int.
 */
#include "prismatek/commands/forward.h"
#include "prismatek/commands/prismatek.h"

namespace prismatek {

using commands::Forward;

int Animate(const TEntityPtr& entity, int mode, float speed, int sequence, int transition) {
    return Forward(entity, &TEntity::Animate, mode, speed, sequence, transition);
}
int SetAnimTime(const TEntityPtr& entity, float time, int sequence) {
    return Forward(entity, &TEntity::SetAnimTime, time, sequence);
}
int ExtractAnimSeq(const TEntityPtr& entity, int first_frame, int last_frame, int base_sequence) {
    return Forward(entity, &TEntity::ExtractAnimSeq, first_frame, last_frame, base_sequence);
}
// The four queries take no arguments beyond the entity.
int AnimSeq(const TEntityPtr& entity) { return Forward(entity, &TEntity::AnimSeq); }
int AnimLength(const TEntityPtr& entity) { return Forward(entity, &TEntity::AnimLength); }
float AnimTime(const TEntityPtr& entity) { return Forward(entity, &TEntity::AnimTime); }
int Animating(const TEntityPtr& entity) { return Forward(entity, &TEntity::Animating); }

}  // namespace prismatek
