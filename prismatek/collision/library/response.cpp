// The answer to a moving entity's hits: stop, or slide along the contact plane on a new,
// shorter leg, holding at most two sliding planes at once (a crease), until the motion is
// used up or the update gives up and returns the entity to where it started.

#include <cmath>

#include "prismatek/collision/library/flat.h"
#include "prismatek/collision/library/results.h"

namespace prismatek {
namespace {

using collision::CollisionInfo;
using collision::Plane;
using collision::Vector;

// How far the contact plane stands in front of the sphere's centre, so the next leg
// starts clear of the surface it slid on.
constexpr float kPushOut = 0.001f;
constexpr float kParallel = 0.999999f;
constexpr float kLeastSlide = 0.000001f;
constexpr std::int32_t kGiveUpHits = 10;

int stop(CollisionInfo& info) {
    info.destination = info.source;
    return 0;
}

enum class Slide { Go, Stop, GiveUp };

// Drops the destination onto the contact plane, with the held planes taken into account.
Slide slideDestination(CollisionInfo& info, const Plane& contact) {
    const Vector& n = contact.normal;
    const Vector dropped = info.destination - n * (n.dot(info.destination) + contact.distance);
    switch (info.plane_count) {
    case 0:
        info.destination = dropped;
        return Slide::Go;
    case 1:
        if (info.planes[0].signedDistance(dropped) >= 0) {
            info.destination = dropped;
            info.plane_count = 0;
        } else if (std::fabs(n.dot(info.planes[0].normal)) >= kParallel) {
            info.hit_count = kGiveUpHits;
            return Slide::GiveUp;
        } else {
            // Slide along the crease where the two planes meet.
            info.destination = contact.intersect(info.planes[0]).nearest(info.destination);
        }
        return Slide::Go;
    default:
        if (info.planes[0].signedDistance(dropped) < 0 || info.planes[1].signedDistance(dropped) < 0) {
            return Slide::Stop;
        }
        info.destination = dropped;
        info.plane_count = 0;
        return Slide::Go;
    }
}

// Shortens the slide to the travel left; false when it is too short to go on.
bool limitSlide(const CollisionInfo& info, int response, Vector& motion) {
    float length = 0, allowed = 0;
    if (response == 2) {
        length = motion.length();
        allowed = info.travel_left;
    } else if (response == 3) {
        length = std::sqrt(motion.x * motion.x + motion.z * motion.z);
        allowed = info.travel_left_xz;
    } else {
        return true;
    }
    if (length <= kLeastSlide) return false;
    if (length > allowed) motion = motion * (allowed / length);
    return true;
}

}  // namespace

int C_CollisionDetect(collision::CollisionInfo* info, collision::Collision* coll, const collision::Transform* tform,
                      const collision::MeshCollider* tree, int method) {
    const collision::Transform target = info->y_scale == 1 ? *tform : info->y_scale_transform * *tform;
    if (!collision::hitTest(info->move_line, info->radius, target, tree, method, coll, *info)) return 0;
    collision::RecordHit(*coll);
    return 1;
}

int C_CollisionResponse(collision::CollisionInfo* info, collision::Collision* coll, int response) {
    const Vector o = info->move_line.origin;
    const Vector D = info->move_line.direction;
    const Vector n = coll->normal;
    // Only a hit moving into its surface can be answered; a record without one has
    // nothing to slide on.
    if (!(n.dot(D) < 0)) return 0;

    const Vector centre = D * coll->time + o;
    Vector contact_point = centre - n * info->radius;
    contact_point.y *= info->inverse_y_scale;
    collision::Results().col_coords = contact_point;

    if (++info->hit_count >= kGiveUpHits) return 0;

    const Plane contact(n, -n.dot(centre) - kPushOut);
    const float t = -(n.dot(o) + contact.distance) / n.dot(D);
    coll->time = t;
    if (t > 0) {
        info->source = D * t + o;
        info->travel_left *= 1 - t;
        info->travel_left_xz *= 1 - t;
    }
    if (response == 1) return stop(*info);

    const Slide slide = slideDestination(*info, contact);
    if (slide == Slide::GiveUp) return 0;
    if (slide == Slide::Stop) return stop(*info);
    Vector motion = info->destination - info->source;
    if (motion.dot(info->first_direction) <= 0) return stop(*info);
    if (!limitSlide(*info, response, motion)) return stop(*info);

    info->move_line = {info->source, motion};
    info->destination = info->source + motion;
    info->planes[info->plane_count] = contact;
    ++info->plane_count;
    return 1;
}

int C_CollisionFinal(collision::CollisionInfo* info) {
    if (info->hit_count == 0) return 0;
    if (info->hit_count >= kGiveUpHits) {
        collision::Results().col_pos = info->start_position;
        return 1;
    }
    info->destination.y *= info->inverse_y_scale;
    collision::Results().col_pos = info->destination;
    return 1;
}

}  // namespace prismatek
