// The world update (collision response, then one animation step per animated entity) and
// the collision rules.

#include <vector>

#include "prismatek/core/collision_pair.h"
#include "prismatek/core/global.h"

namespace prismatek {

platform::TList<TCollisionPair> TCollisionPair::list;
std::array<std::shared_ptr<TEntityList>, TCollisionPair::kTypes> TCollisionPair::ent_lists;

namespace {

// These are the values of anim_mode; any other value falls to the default case and leaves
// anim_time unchanged.
enum AnimMode { kSinglePose = 0, kLoop = 1, kPingPong = 2, kOnce = 3 };

// Moves anim_time by step within [first, last]. Loop keeps the overshoot: with first 0, last 10,
// time 9.5 and step 1, time becomes 10.5 and then 0.5.
void Advance(TEntity& e, float step, float first, float last) {
    switch (e.anim_mode) {
        case kSinglePose:
            e.anim_update = 0;
            break;
        case kLoop:
            e.anim_time += step;
            if (e.anim_time > last) e.anim_time = first + (e.anim_time - last);
            break;
        // On overshoot the step is undone and the direction flips. Both ifs run in one call, so
        // turning at last also steps back at once: with last 10, time 9.5 and step 1, time goes to
        // 10.5, back to 9.5, then 8.5. Turning at first only reverses.
        case kPingPong:
            if (e.anim_dir == 1) {
                e.anim_time += step;
                if (e.anim_time > last) {
                    e.anim_time -= step;
                    e.anim_dir = -1;
                }
            }
            if (e.anim_dir == -1) {
                e.anim_time -= step;
                if (e.anim_time < first) {
                    e.anim_time += step;
                    e.anim_dir = 1;
                }
            }
            break;
        // The time is clamped to last and the mode becomes single pose. The next step clears
        // anim_update, so UpdateWorld stops picking the entity.
        case kOnce:
            e.anim_time += step;
            if (e.anim_time > last) {
                e.anim_time = last;
                e.anim_mode = kSinglePose;
            }
            break;
        default:
            break;  // posed at the same time in every update
    }
}

}  // namespace

void TGlobal::AnimateEntity(const std::shared_ptr<TEntity>& entity, float speed) {
    if (!entity) return;
    TEntity& e = *entity;
    int first = 0, last = 0;
    // An entity whose sequence gives no frame range is left unchanged.
    if (!e.SequenceFrames(e.anim_seq, first, last)) return;

    bool last_transition_update = false;
    // anim_trans counts down. With 3, the first call makes it 2 and moves the weight halfway to 1.
    // The next call makes it 1, the weight reaches 1, and anim_time resets to first.
    if (e.anim_trans > 0) {
        --e.anim_trans;
        last_transition_update = e.anim_trans == 1;
    }
    if (e.anim_trans > 0) {
        // anim_time is the blend weight while the transition runs.
        e.anim_time += (1.0f - e.anim_time) / static_cast<float>(e.anim_trans);
        if (hooks.animate_mesh2) hooks.animate_mesh2(entity, e.anim_time, first, last);
        if (last_transition_update) e.anim_time = static_cast<float>(first);
        return;
    }
    if (hooks.animate_mesh) hooks.animate_mesh(entity, e.anim_time, first, last);
    Advance(e, e.anim_speed * speed, static_cast<float>(first), static_cast<float>(last));
}

int TGlobal::UpdateWorld(float speed) {
    if (hooks.update_collisions) hooks.update_collisions();
    // Chosen first, so an animation step that changes the world list cannot upset the walk.
    std::vector<std::shared_ptr<TEntity>> animated;
    for (const auto& entity : TEntity::entity_list)
        if (entity->anim != 0 && entity->anim_update == 1) animated.push_back(entity);
    for (const auto& entity : animated) AnimateEntity(entity, speed);
    return 0;
}

// There is one rule per (source, destination) pair. A known pair gets the new method and response;
// a new pair is appended.
int TGlobal::Collisions(int source_type, int destination_type, int method, int response) {
    for (const auto& rule : TCollisionPair::list) {
        if (rule->src_type == source_type && rule->des_type == destination_type) {
            rule->col_method = method;
            rule->response = response;
            return 0;
        }
    }
    auto rule = platform::New<TCollisionPair>();
    rule->src_type = source_type;
    rule->des_type = destination_type;
    rule->col_method = method;
    rule->response = response;
    TCollisionPair::list.AddLast(rule);
    return 0;
}

// Only the rule list is emptied; ent_lists is not touched.
int TGlobal::ClearCollisions() {
    TCollisionPair::list.Clear();
    return 0;
}

}  // namespace prismatek
