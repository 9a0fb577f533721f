#pragma once
// TList: an ordered list of shared objects. Insertions return a link (TLink) that the
// member keeps, so it can leave the list in O(1) wherever it stands.
//
// Every insertion, removal and clearing bumps Version(), so a reader that caches what it
// derived from the list (a member's index, say) can tell in O(1) whether the cache still
// holds. Replacing a member through an iterator does not count as a change.

#include <list>
#include <memory>

#include "platform/memory.h"

namespace platform {

template <class T>
class TList {
public:
    using Ptr = std::shared_ptr<T>;
    using Storage = std::list<Ptr, CountingAllocator<Ptr>>;
    using TLink = typename Storage::iterator;

    TLink AddLast(Ptr p) { return Changed(items_.insert(items_.end(), std::move(p))); }
    TLink AddFirst(Ptr p) { return Changed(items_.insert(items_.begin(), std::move(p))); }
    TLink InsertBefore(TLink at, Ptr p) { return Changed(items_.insert(at, std::move(p))); }
    TLink InsertAfter(TLink at, Ptr p) { return Changed(items_.insert(std::next(at), std::move(p))); }
    void Remove(TLink link) { Changed(items_.erase(link)); }
    void Clear() {
        items_.clear();
        ++version_;
    }
    std::size_t Version() const { return version_; }

    bool Empty() const { return items_.empty(); }
    std::size_t Count() const { return items_.size(); }
    Ptr First() const { return items_.empty() ? nullptr : items_.front(); }
    Ptr Last() const { return items_.empty() ? nullptr : items_.back(); }

    TLink begin() { return items_.begin(); }
    TLink end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    TLink Changed(TLink link) {
        ++version_;
        return link;
    }

    Storage items_;
    std::size_t version_ = 0;
};

}  // namespace platform
