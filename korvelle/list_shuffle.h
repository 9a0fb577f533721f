#pragma once
// The order the sets' shuffle gives a list, worked out on positions rather than on the
// list itself. Each member in turn is taken out and put back right after the first member
// equal to the one a draw picks; done on a linked list that costs a walk per step, which
// for a launched show of 40,000 pictures is minutes of a black screen. Here the sequence
// is a balanced tree that finds a member by its place and a place by its member, so the
// whole shuffle takes O(n log n), with the same draws asked in the same order.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace korvelle {

// Slots 0 .. count - 1 in a sequence that starts in slot order. A slot can be taken out
// and put back at any place, and both look-ups (the slot at a place, the place of a slot)
// cost O(log n) expected.
class RankedSequence {
public:
    explicit RankedSequence(std::size_t count);

    std::size_t Count() const { return count_; }
    // The 0-based place of a slot that stands in the sequence.
    std::size_t PlaceOf(std::size_t slot) const;
    // The slot standing at a place below Count().
    std::size_t SlotAt(std::size_t place) const;
    // Takes a slot that stands in the sequence out of it.
    void TakeOut(std::size_t slot);
    // Puts a slot that was taken out back in at the place given (at most Count()).
    void PutIn(std::size_t slot, std::size_t place);
    // The slots in sequence order.
    std::vector<std::size_t> Order() const;

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    struct Node {
        std::size_t left = kNone, right = kNone, parent = kNone;
        std::size_t size = 1;
        std::uint32_t priority = 0;
    };

    std::size_t SizeOf(std::size_t node) const { return node == kNone ? 0 : nodes_[node].size; }
    void Update(std::size_t node);
    void Split(std::size_t tree, std::size_t leftCount, std::size_t& left, std::size_t& right);
    std::size_t Merge(std::size_t left, std::size_t right);
    void SetChild(std::size_t parent, std::size_t& link, std::size_t child);

    std::vector<Node> nodes_;
    std::size_t root_ = kNone;
    std::size_t count_ = 0;
};

// The shuffled order of a list whose members are known by identity (equal identities are
// the same member standing more than once; a null identity is an absent member, which
// stays where the others leave it and is never moved). Answers the members' indices in
// the list, in their new order. `rand(lo, hi)` is asked once for every present member, in
// list order, always for 1 .. count - 1; lists of fewer than two members ask nothing.
std::vector<std::size_t> ShuffledOrder(const std::vector<const void*>& identities,
                                       const std::function<int(int, int)>& rand);

}  // namespace korvelle
