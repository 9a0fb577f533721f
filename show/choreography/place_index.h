#pragma once
// The places a formation may refuse, indexed so that a draw is tested in constant time.
// A formation that refuses taken places (randomized flats, the cubes) lays its pictures on
// a fixed set of candidate places; these indexes count, for every candidate, how many of
// the other pictures' destinations stand in its way. The destinations are added and
// removed one at a time, so a whole set can be placed with one index kept up to date.

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace korvelle {

struct Place {
    float x = 0, y = 0, z = 0;
};

// Which of a row of slots are free, counted so that the k-th free slot in order is found
// in logarithmic time. Every slot starts free.
class FreeSlots {
public:
    explicit FreeSlots(int slots);
    int Free() const { return free_; }
    void SetFree(int slot, bool free);
    // The slot of the k-th free slot in order, k from 0 to Free() - 1.
    int Nth(int k) const;

private:
    std::vector<int> tree_;  // counts of free slots over power-of-two spans, from 1
    std::vector<char> isFree_;
    int free_;
};

// The lattice of randomized flats: even coordinates from -2a to 2a across and in depth,
// -2u to 2u up. A place is blocked while a destination lies less than 2 from it, the
// distance summed over the axes.
class LatticeIndex {
public:
    LatticeIndex(int across, int up);

    void Add(const Place& p) { Count(p, +1); }
    void Remove(const Place& p) { Count(p, -1); }
    // Lattice steps, each within its range: the place (2x, 2y, 2z).
    bool Blocked(int x, int y, int z) const { return blockers_[Slot(x, y, z)] > 0; }
    int FreePlaces() const { return free_.Free(); }
    // The k-th free place (k from 0) in the order z, then y, then x, each from low to high,
    // as lattice steps.
    void NthFree(int k, int& x, int& y, int& z) const;

private:
    // Slots run in the order of NthFree.
    int Slot(int x, int y, int z) const { return ((z + across_) * height_ + (y + up_)) * side_ + (x + across_); }
    void Count(const Place& p, int step);

    int across_, up_, side_, height_;
    std::vector<int> blockers_;
    FreeSlots free_;
};

// Numbered candidate places (the cube cells). A cell is taken while a destination stands
// exactly on it; two cells on the same point are taken together. The free cells among the
// first `ranked` are counted and found in order.
class CellIndex {
public:
    CellIndex(const std::vector<Place>& cells, int ranked);

    void Add(const Place& p) { Count(p, +1); }
    void Remove(const Place& p) { Count(p, -1); }
    bool Taken(int cell) const { return takers_[cell] > 0; }
    int FreeRanked() const { return free_.Free(); }
    int NthFree(int k) const { return free_.Nth(k); }

private:
    struct Key {
        std::uint32_t x, y, z;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    static bool ToKey(const Place& p, Key& key);
    void Count(const Place& p, int step);

    std::unordered_map<Key, int, KeyHash> first_;  // the first cell on each point
    std::vector<int> next_;                        // the next cell on the same point, or -1
    std::vector<int> takers_;
    int ranked_;
    FreeSlots free_;
};

}  // namespace korvelle
