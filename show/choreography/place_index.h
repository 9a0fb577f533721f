#pragma once
// The destinations of the other pictures of a set, gathered once into one compact array,
// so that the formations that refuse taken places (randomized flats, the cubes) test each
// draw with a tight scan instead of a walk over the set's elements and their entities.

#include <vector>

namespace korvelle {

class PlaceIndex {
public:
    void Reserve(std::size_t count) { points_.reserve(count); }
    void Add(float x, float y, float z) { points_.push_back({x, y, z}); }
    // True when a point lies less than 2 from (x, y, z), the distance summed over the axes.
    bool Near(float x, float y, float z) const;
    // True when a point lies exactly at (x, y, z).
    bool Holds(float x, float y, float z) const;

private:
    struct Point {
        float x, y, z;
    };
    std::vector<Point> points_;
};

}  // namespace korvelle
