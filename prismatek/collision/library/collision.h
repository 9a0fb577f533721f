#pragma once
// The swept-sphere tests. A sphere of some radius moves with its centre along a Line
// (t = 0 at the start, t = 1 at the end); each test finds the earliest time at which it
// touches its target and offers that time, with the surface normal there, to a Collision
// record that keeps the best hit so far. One record serves a whole query, so at the end
// it holds the earliest hit of all targets tested; of equal times, the last tested wins.
// With radius 0 every test is a plain ray test.

#include <cstdint>

#include "prismatek/collision/library/geometry.h"

namespace prismatek::collision {

struct Collision {
    float time = 1;  // nothing beyond the end of the line is ever accepted
    Vector normal;   // points from the target towards the moving centre
    std::int32_t surface = 0;  // the hit triangle's surface number and index: only a
    std::int32_t index = 0;    // mesh-tree hit names them

    // Takes the candidate when it is not later than the held hit, the sphere moves into
    // the surface, and the start lies at most a hair behind the contact plane. Candidates
    // that are not finite never get in.
    bool update(const Line& line, float t, const Vector& n);

    // Target sphere at centre with radius target_radius.
    bool sphereCollide(const Line& line, float radius, const Vector& centre, float target_radius);
    // Triangle a, b, c, hit only from its front: the side (b - a) x (c - a) points to.
    // A triangle of no area is never hit.
    bool triangleCollide(const Line& line, float radius, const Vector& a, const Vector& b, const Vector& c);
    // Axis-aligned box given in the line's space.
    bool boxCollide(const Line& line, float radius, const Box& box);
};

}  // namespace prismatek::collision
