/*
 * Keeps the shuffled sequence as a tree over slot indices, where each node carries its subtree
 * size, a fixed priority and a parent link. Split and Merge cut and join trees by place, and
 * TakeOut and PutIn are each built from them. Parent links let PlaceOf climb from a slot to the
 * root, while SlotAt descends by sizes. ShuffledOrder groups equal identities, then moves each
 * present member's first slot to just after the first slot of whatever group a draw lands on.
 */
#include "korvelle/list_shuffle.h"

#include <algorithm>
#include <memory>
#include <set>
#include <unordered_map>

namespace korvelle {

namespace {

// A fixed spread of priorities: the tree's shape must not depend on the show's random
// source, which would take draws away from the shuffle.
std::uint32_t PriorityOf(std::size_t slot) {
    // Fixed shifts and multiplies scatter neighbouring slots over the 32-bit range, so a priority
    // depends on its slot alone.
    std::uint64_t z = static_cast<std::uint64_t>(slot) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>(z ^ (z >> 31));
}

}  // namespace

RankedSequence::RankedSequence(std::size_t count) : nodes_(count) {
    for (std::size_t slot = 0; slot < count; ++slot) {
        nodes_[slot].priority = PriorityOf(slot);
        // Placing slot at place slot appends it, so the sequence starts in slot order and count_
        // climbs to count.
        PutIn(slot, slot);
    }
}

void RankedSequence::Update(std::size_t node) {
    // Sizes must be refreshed bottom-up after every child change, since PlaceOf and SlotAt count
    // with them.
    nodes_[node].size = 1 + SizeOf(nodes_[node].left) + SizeOf(nodes_[node].right);
}

void RankedSequence::SetChild(std::size_t parent, std::size_t& link, std::size_t child) {
    link = child;
    if (child != kNone) nodes_[child].parent = parent;
}

// The first leftCount slots of the tree go to `left`, the rest to `right`.
void RankedSequence::Split(std::size_t tree, std::size_t leftCount, std::size_t& left, std::size_t& right) {
    if (tree == kNone) {
        left = right = kNone;
        return;
    }
    Node& node = nodes_[tree];
    std::size_t inner = kNone;
    // Example: a left subtree of 3 and leftCount 5 keep this node and its left side (4 slots), and
    // the right subtree gives 5 - 3 - 1 = 1 more.
    if (SizeOf(node.left) < leftCount) {
        Split(node.right, leftCount - SizeOf(node.left) - 1, inner, right);
        SetChild(tree, nodes_[tree].right, inner);
        left = tree;
    } else {
        Split(node.left, leftCount, left, inner);
        SetChild(tree, nodes_[tree].left, inner);
        right = tree;
    }
    Update(tree);
    // The piece handed back is a root; SetChild sets the link again if it later becomes a child.
    nodes_[tree].parent = kNone;
}

std::size_t RankedSequence::Merge(std::size_t left, std::size_t right) {
    if (left == kNone) return right;
    if (right == kNone) return left;
    // The higher priority stays on top, so the tree's shape follows the fixed priorities and its
    // depth stays logarithmic in expectation.
    if (nodes_[left].priority > nodes_[right].priority) {
        const std::size_t merged = Merge(nodes_[left].right, right);
        SetChild(left, nodes_[left].right, merged);
        Update(left);
        return left;
    }
    const std::size_t merged = Merge(left, nodes_[right].left);
    SetChild(right, nodes_[right].left, merged);
    Update(right);
    return right;
}

std::size_t RankedSequence::PlaceOf(std::size_t slot) const {
    std::size_t place = SizeOf(nodes_[slot].left);
    // Each step up from a right child adds the parent and its left subtree, which stand before
    // this slot.
    for (std::size_t node = slot; nodes_[node].parent != kNone; node = nodes_[node].parent) {
        const Node& parent = nodes_[nodes_[node].parent];
        if (parent.right == node) place += SizeOf(parent.left) + 1;
    }
    return place;
}

std::size_t RankedSequence::SlotAt(std::size_t place) const {
    std::size_t node = root_;
    for (;;) {
        const std::size_t before = SizeOf(nodes_[node].left);
        if (place == before) return node;
        if (place < before) {
            node = nodes_[node].left;
        } else {
            // Example: 2 slots on the left and place 5 skip those 2 and this node, leaving place 2
            // in the right subtree.
            place -= before + 1;
            node = nodes_[node].right;
        }
    }
}

void RankedSequence::TakeOut(std::size_t slot) {
    std::size_t before = kNone, rest = kNone, taken = kNone, after = kNone;
    Split(root_, PlaceOf(slot), before, rest);
    // The single slot split off into taken is dropped; only before and after are joined.
    Split(rest, 1, taken, after);
    root_ = Merge(before, after);
    if (root_ != kNone) nodes_[root_].parent = kNone;
    --count_;
}

void RankedSequence::PutIn(std::size_t slot, std::size_t place) {
    Node& node = nodes_[slot];
    // Links are cleared because the node still holds those from its previous place.
    node.left = node.right = node.parent = kNone;
    node.size = 1;
    std::size_t before = kNone, after = kNone;
    Split(root_, place, before, after);
    root_ = Merge(Merge(before, slot), after);
    nodes_[root_].parent = kNone;
    ++count_;
}

std::vector<std::size_t> RankedSequence::Order() const {
    std::vector<std::size_t> order;
    order.reserve(count_);
    std::vector<std::size_t> path;
    for (std::size_t node = root_; node != kNone || !path.empty();) {
        if (node != kNone) {
            path.push_back(node);
            node = nodes_[node].left;
            continue;
        }
        node = path.back();
        path.pop_back();
        order.push_back(node);
        node = nodes_[node].right;
    }
    return order;
}

namespace {

struct ByPlace {
    const RankedSequence* sequence;
    bool operator()(std::size_t a, std::size_t b) const { return sequence->PlaceOf(a) < sequence->PlaceOf(b); }
};

// The slots of one identity. A member standing more than once keeps its slots in their
// present order, so its first place is found without a walk; the order of slots that
// stay in the sequence never changes while others move.
struct Occurrences {
    std::size_t only = 0;
    std::unique_ptr<std::set<std::size_t, ByPlace>> many;

    std::size_t First() const { return many ? *many->begin() : only; }
};

}  // namespace

std::vector<std::size_t> ShuffledOrder(const std::vector<const void*>& identities,
                                       const std::function<int(int, int)>& rand) {
    const std::size_t count = identities.size();
    RankedSequence sequence(count);
    // Fewer than two slots ask no draws and keep slot order.
    if (count < 2) return sequence.Order();

    std::unordered_map<const void*, std::size_t> groupOf;
    std::vector<Occurrences> groups;
    std::vector<std::size_t> group(count);
    for (std::size_t slot = 0; slot < count; ++slot) {
        // Group numbers follow first appearance; a null identity gets a group too, but it is never
        // moved.
        const auto [found, fresh] = groupOf.try_emplace(identities[slot], groups.size());
        group[slot] = found->second;
        if (fresh) {
            groups.push_back({slot, nullptr});
            continue;
        }
        Occurrences& occurrences = groups[found->second];
        if (!occurrences.many) {
            occurrences.many = std::make_unique<std::set<std::size_t, ByPlace>>(ByPlace{&sequence});
            occurrences.many->insert(occurrences.only);
        }
        occurrences.many->insert(slot);
    }

    // After one slot is taken out, count - 1 remain, so draws 1 .. others map to places 0 ..
    // others - 1.
    const int others = static_cast<int>(count) - 1;
    for (std::size_t member = 0; member < count; ++member) {
        if (!identities[member]) continue;
        Occurrences& moving = groups[group[member]];
        const std::size_t slot = moving.First();
        // The set orders by present place, so the slot leaves it before it moves and rejoins it
        // after.
        if (moving.many) moving.many->erase(slot);
        sequence.TakeOut(slot);
        // The clamp keeps an out-of-range answer inside the sequence.
        const int drawn = std::clamp(rand(1, others), 1, others);
        const std::size_t picked = sequence.SlotAt(static_cast<std::size_t>(drawn - 1));
        // The member lands after the picked group's first slot, not after the picked slot: in A B
        // A, moving B with a draw on the second A puts it after the first A.
        const std::size_t after = groups[group[picked]].First();
        sequence.PutIn(slot, sequence.PlaceOf(after) + 1);
        if (moving.many) moving.many->insert(slot);
    }
    return sequence.Order();
}

}  // namespace korvelle
