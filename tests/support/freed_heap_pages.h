#pragma once
// A stretch of the C library's heap that was written and then freed, to see whether its
// pages are still resident: the C library keeps freed pages for the next allocations
// unless the program trims its heaps.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace korvelle_test {

class FreedHeapPages {
public:
    // Blocks below the size the C library maps on their own, and a block after them so
    // that the freed stretch is not the heap's top.
    FreedHeapPages() {
        for (int i = 0; i < 64; ++i) {
            void* block = std::malloc(kBlock);
            std::memset(block, 1, kBlock);
            blocks_.push_back(block);
        }
        guard_ = std::malloc(kBlock);
        for (void* block : blocks_) std::free(block);
    }
    ~FreedHeapPages() { std::free(guard_); }
    FreedHeapPages(const FreedHeapPages&) = delete;
    FreedHeapPages& operator=(const FreedHeapPages&) = delete;

    // Whether every whole page inside the freed blocks is still resident.
    bool Resident() const {
        const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        for (void* block : blocks_) {
            const std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(block) + page - 1) / page * page;
            const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(block) + kBlock) / page * page;
            std::vector<unsigned char> resident((end - start) / page);
            if (mincore(reinterpret_cast<void*>(start), end - start, resident.data()) != 0) return false;
            for (const unsigned char pageResident : resident)
                if (!(pageResident & 1)) return false;
        }
        return true;
    }

private:
    static constexpr std::size_t kBlock = 100 << 10;
    std::vector<void*> blocks_;
    void* guard_ = nullptr;
};

}  // namespace korvelle_test
