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

// Gives what the program has freed back to the system: the decode blocks this thread
// keeps and those of threads that have ended, then the C library's free pages. Freed decode
// buffers otherwise stay with the C library, a few hundred MiB after a large load. Called
// when a loading run ends and when a show ends.
void GiveBackFreedMemory();

// The large blocks of libjpeg's decodes (and encodes) that a thread has freed are kept
// for its next one, the few largest up to 128 MiB a thread, so a picture's memory is not
// mapped and zeroed afresh by the system each time (platform/jpeg_memory.cpp). When a
// thread ends its blocks wait, within a bound, for another thread's decode.
struct DecodeMemory {
    std::size_t keptBytes = 0;   // of the blocks this thread keeps
    std::size_t keptBlocks = 0;
    std::uint64_t fresh = 0;     // blocks this thread has taken from the C library
    std::uint64_t reused = 0;    // blocks it has handed out again
};
DecodeMemory ThisThreadsDecodeMemory();
// Frees the blocks this thread keeps.
void DropThisThreadsDecodeMemory();
// Frees the blocks that ended threads left waiting.
void DropEndedThreadsDecodeMemory();
// The bytes every thread keeps, and those left waiting.
std::int64_t KeptDecodeBytes();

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
