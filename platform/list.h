#pragma once
// TList: an ordered list of shared objects. Insertions return a link (TLink) that the
// member keeps, so it can leave the list in O(1) wherever it stands.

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

    TLink AddLast(Ptr p) { return items_.insert(items_.end(), std::move(p)); }
    TLink AddFirst(Ptr p) { return items_.insert(items_.begin(), std::move(p)); }
    TLink InsertBefore(TLink at, Ptr p) { return items_.insert(at, std::move(p)); }
    TLink InsertAfter(TLink at, Ptr p) { return items_.insert(std::next(at), std::move(p)); }
    void Remove(TLink link) { items_.erase(link); }
    void Clear() { items_.clear(); }

    bool Empty() const { return items_.empty(); }
    std::size_t Count() const { return items_.size(); }
    Ptr First() const { return items_.empty() ? nullptr : items_.front(); }
    Ptr Last() const { return items_.empty() ? nullptr : items_.back(); }

    TLink begin() { return items_.begin(); }
    TLink end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    Storage items_;
};

}  // namespace platform
