#pragma once
// The managed-memory count: bytes held by the engine's and the show's own objects and
// their geometry arrays. Pixel data, GL memory and other libraries' memory are not
// counted. The show logs this number and evicts picture pools on it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// Bytes currently held by counted allocations.
std::int64_t ManagedBytes();

// Gives the pages the C library holds freed back to the system: those inside its heaps and
// the top of the main one. (The top of a worker thread's heap stays with that thread's next
// allocations.)
void GiveBackFreedMemory();

namespace detail {
void CountBytes(std::int64_t delta);
}

// An allocator that counts what it hands out into ManagedBytes().
template <class T>
struct CountingAllocator {
    using value_type = T;
    CountingAllocator() = default;
    template <class U>
    CountingAllocator(const CountingAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        T* p = std::allocator<T>{}.allocate(n);
        detail::CountBytes(static_cast<std::int64_t>(n * sizeof(T)));
        return p;
    }
    void deallocate(T* p, std::size_t n) noexcept {
        detail::CountBytes(-static_cast<std::int64_t>(n * sizeof(T)));
        std::allocator<T>{}.deallocate(p, n);
    }
    template <class U>
    bool operator==(const CountingAllocator<U>&) const noexcept { return true; }
};

// A vector whose storage counts as managed memory (vertex, triangle and list storage).
template <class T>
using CountedVector = std::vector<T, CountingAllocator<T>>;

// Makes a shared object whose bytes (object and reference count) count as managed
// memory until the last reference goes.
template <class T, class... Args>
std::shared_ptr<T> New(Args&&... args) {
    return std::allocate_shared<T>(CountingAllocator<T>{}, std::forward<Args>(args)...);
}

}  // namespace platform
