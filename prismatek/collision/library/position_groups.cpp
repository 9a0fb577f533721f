#include "prismatek/collision/library/position_groups.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace prismatek::collision {
namespace {

// Numbers the runs of values along one axis in which neighbours lie within the
// tolerance. Matching positions always share their run on every axis.
std::vector<std::int32_t> axisRuns(std::span<const Vector> positions, int axis) {
    std::vector<std::int32_t> order(positions.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
        return LessNanLast(Component(positions[a], axis), Component(positions[b], axis));
    });
    std::vector<std::int32_t> run(positions.size());
    std::int32_t id = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const float value = Component(positions[order[k]], axis);
        if (k > 0 && !CloseCoordinates(Component(positions[order[k - 1]], axis), value)) ++id;
        run[order[k]] = id;
    }
    return run;
}

// Union-find whose root is always the smallest member, so group numbers do not depend
// on the order in which matches are found.
class Groups {
public:
    explicit Groups(std::size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), 0); }
    std::int32_t root(std::int32_t i) {
        while (parent_[i] != i) i = parent_[i] = parent_[parent_[i]];
        return i;
    }
    void join(std::int32_t a, std::int32_t b) {
        a = root(a);
        b = root(b);
        if (a < b) parent_[b] = a;
        if (b < a) parent_[a] = b;
    }

private:
    std::vector<std::int32_t> parent_;
};

// Joins the matching positions of one bucket. Sorted by x, a position can only match the
// ones that follow it while their x stays within the tolerance.
void joinMatches(std::span<const Vector> positions, std::vector<std::int32_t>& bucket, Groups& groups) {
    std::stable_sort(bucket.begin(), bucket.end(),
                     [&](std::int32_t a, std::int32_t b) { return LessNanLast(positions[a].x, positions[b].x); });
    for (std::size_t i = 0; i < bucket.size(); ++i) {
        const Vector& p = positions[bucket[i]];
        for (std::size_t j = i + 1; j < bucket.size() && CloseCoordinates(p.x, positions[bucket[j]].x); ++j) {
            const Vector& q = positions[bucket[j]];
            if (CloseCoordinates(p.y, q.y) && CloseCoordinates(p.z, q.z)) groups.join(bucket[i], bucket[j]);
        }
    }
}

}  // namespace

std::vector<std::int32_t> GroupPositions(std::span<const Vector> positions) {
    const std::size_t n = positions.size();
    // Positions that share their run on all three axes form a bucket; every match lies
    // within one bucket, and buckets are small unless coordinates crowd on every axis.
    const std::array<std::vector<std::int32_t>, 3> runs{axisRuns(positions, 0), axisRuns(positions, 1),
                                                         axisRuns(positions, 2)};
    const auto key = [&](std::int32_t i) { return std::array{runs[0][i], runs[1][i], runs[2][i]}; };
    std::vector<std::int32_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) { return key(a) < key(b); });

    Groups groups(n);
    std::vector<std::int32_t> bucket;
    for (std::size_t start = 0; start < n;) {
        std::size_t end = start + 1;
        while (end < n && key(order[end]) == key(order[start])) ++end;
        if (end - start > 1) {
            bucket.assign(order.begin() + static_cast<std::ptrdiff_t>(start),
                          order.begin() + static_cast<std::ptrdiff_t>(end));
            joinMatches(positions, bucket, groups);
        }
        start = end;
    }

    std::vector<std::int32_t> group(n);
    for (std::size_t i = 0; i < n; ++i) group[i] = groups.root(static_cast<std::int32_t>(i));
    return group;
}

}  // namespace prismatek::collision
