#include "show/choreography/place_index.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace korvelle {

// ---- Free slots ------------------------------------------------------------------------------

FreeSlots::FreeSlots(int slots) : tree_(static_cast<std::size_t>(slots) + 1, 0), isFree_(slots, 1), free_(slots) {
    // Each node counts the slots (i - lowbit(i), i]; all of them are free.
    for (int i = 1; i <= slots; ++i) tree_[i] = i & -i;
}

void FreeSlots::SetFree(int slot, bool free) {
    if (static_cast<bool>(isFree_[slot]) == free) return;
    isFree_[slot] = free;
    const int step = free ? 1 : -1;
    free_ += step;
    for (int i = slot + 1; i < static_cast<int>(tree_.size()); i += i & -i) tree_[i] += step;
}

int FreeSlots::Nth(int k) const {
    int at = 0;  // slots 1..at hold k free slots or fewer before the one sought
    int span = 1;
    while (span * 2 < static_cast<int>(tree_.size())) span *= 2;
    for (; span > 0; span /= 2)
        if (at + span < static_cast<int>(tree_.size()) && tree_[at + span] <= k) {
            at += span;
            k -= tree_[at];
        }
    return at;  // the next slot, 0-based
}

// ---- Lattice ---------------------------------------------------------------------------------

LatticeIndex::LatticeIndex(int across, int up)
    : across_(across), up_(up), side_(2 * across + 1), height_(2 * up + 1),
      blockers_(static_cast<std::size_t>(side_) * side_ * height_, 0), free_(static_cast<int>(blockers_.size())) {}

void LatticeIndex::NthFree(int k, int& x, int& y, int& z) const {
    const int slot = free_.Nth(k);
    x = slot % side_ - across_;
    y = slot / side_ % height_ - up_;
    z = slot / side_ / height_ - across_;
}

namespace {

// The lattice steps i in -range..range whose coordinate 2i lies less than 2 from v: only
// these can be near a point at v, as no term of the summed distance exceeds the sum.
struct StepSpan {
    int lo = 1, hi = 0;  // empty unless set
};

StepSpan NearSteps(float v, int range) {
    StepSpan span;
    if (!(std::fabs(v) < 2.0f * static_cast<float>(range) + 4.0f)) return span;  // far off, inf or NaN
    const int centre = static_cast<int>(std::floor(v / 2.0f));
    for (int i = std::max(-range, centre - 1); i <= std::min(range, centre + 2); ++i)
        if (std::fabs(v - 2.0f * static_cast<float>(i)) < 2.0f) {
            if (span.lo > span.hi) span.lo = i;
            span.hi = i;
        }
    return span;
}

}  // namespace

void LatticeIndex::Count(const Place& p, int step) {
    const StepSpan xs = NearSteps(p.x, across_), ys = NearSteps(p.y, up_), zs = NearSteps(p.z, across_);
    for (int z = zs.lo; z <= zs.hi; ++z)
        for (int x = xs.lo; x <= xs.hi; ++x)
            for (int y = ys.lo; y <= ys.hi; ++y) {
                const float qx = 2.0f * static_cast<float>(x), qy = 2.0f * static_cast<float>(y);
                const float qz = 2.0f * static_cast<float>(z);
                if (!(std::fabs(p.x - qx) + std::fabs(p.y - qy) + std::fabs(p.z - qz) < 2.0f)) continue;
                const int slot = Slot(x, y, z);
                blockers_[slot] += step;
                free_.SetFree(slot, blockers_[slot] == 0);
            }
}

// ---- Cells -----------------------------------------------------------------------------------

std::size_t CellIndex::KeyHash::operator()(const Key& k) const {
    std::uint64_t h = k.x;
    h = h * 0x9E3779B97F4A7C15ull ^ k.y;
    h = h * 0x9E3779B97F4A7C15ull ^ k.z;
    return static_cast<std::size_t>(h ^ (h >> 29));
}

// Equal coordinates give equal keys: -0 counts as 0. A NaN equals nothing, so a point
// with one has no key and takes no cell.
bool CellIndex::ToKey(const Place& p, Key& key) {
    if (std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z)) return false;
    key = {std::bit_cast<std::uint32_t>(p.x + 0.0f), std::bit_cast<std::uint32_t>(p.y + 0.0f),
           std::bit_cast<std::uint32_t>(p.z + 0.0f)};
    return true;
}

CellIndex::CellIndex(const std::vector<Place>& cells, int ranked)
    : next_(cells.size(), -1), takers_(cells.size(), 0), ranked_(ranked), free_(ranked) {
    first_.reserve(cells.size());
    // From the last cell back, so each point's chain runs in cell order.
    for (int cell = static_cast<int>(cells.size()) - 1; cell >= 0; --cell) {
        Key key;
        if (!ToKey(cells[cell], key)) continue;
        auto [at, added] = first_.try_emplace(key, cell);
        if (!added) {
            next_[cell] = at->second;
            at->second = cell;
        }
    }
}

void CellIndex::Count(const Place& p, int step) {
    Key key;
    if (!ToKey(p, key)) return;
    const auto at = first_.find(key);
    if (at == first_.end()) return;
    for (int cell = at->second; cell >= 0; cell = next_[cell]) {
        takers_[cell] += step;
        if (cell < ranked_) free_.SetFree(cell, takers_[cell] == 0);
    }
}

}  // namespace korvelle
