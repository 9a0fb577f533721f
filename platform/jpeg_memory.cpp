// libjpeg's memory manager takes every large block (a progressive picture's coefficients,
// 56 MB for a photo of 5000 x 3750, its row buffers) from its system layer, whose two
// functions the library calls through its PLT: defined here, they replace the library's.
// A block that large is mapped afresh by the C library for every picture, and the kernel
// zeroes each of its pages again, which cost a quarter of all loading time. So the blocks
// a thread frees are kept for the thread's next decode instead: the few largest, up to a
// bound, until the thread ends or asks to drop them. Workers live for one folder or list,
// so the blocks of a worker that ends wait for the next one, until the loading run gives
// its memory back. libjpeg clears what it needs itself, so a block handed out again needs
// no clearing.

// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/memory.h"

namespace platform {
namespace {

// A 5000 x 3750 progressive photo frees about 56 MB of blocks: the bound holds a photo
// twice that size; a larger picture's blocks are freed, not kept.
constexpr std::size_t kKeptBytesPerThread = std::size_t{128} << 20;
constexpr std::size_t kKeptBlocksPerThread = 16;  // a photo's decode frees about eight
// The blocks of ended threads that wait for the next: those of four busy workers.
constexpr std::size_t kParkedBytes = 4 * kKeptBytesPerThread;

// Each block starts with its size, so a block handed out for a smaller request goes back
// whole; the header keeps what libjpeg gets aligned as the C library's own blocks are.
constexpr std::size_t kHeader = alignof(std::max_align_t);

// Blocks from this size on are mapped from the system here rather than by the C library:
// freed into one of its arenas, as a worker's blocks are when it ends, they would stay
// there (an arena keeps up to 64 MiB at its top, which no trim gives back).
constexpr std::size_t kMappedFrom = std::size_t{128} << 10;

std::atomic<std::int64_t> keptEverywhere{0};

struct Block {
    unsigned char* start = nullptr;  // null: the slot is empty
    std::size_t size = 0;            // bytes after the header
};

unsigned char* Payload(const Block& block) { return block.start + kHeader; }

bool Mapped(std::size_t size) { return size >= kMappedFrom - kHeader; }

std::size_t PageSize() { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }
std::size_t MappedLength(std::size_t size) { return (size + kHeader + PageSize() - 1) / PageSize() * PageSize(); }

Block BlockOf(void* payload) {
    Block block{static_cast<unsigned char*>(payload) - kHeader, 0};
    std::memcpy(&block.size, block.start, sizeof block.size);
    return block;
}

Block NewBlock(std::size_t size) {
    if (size > SIZE_MAX - kHeader - PageSize()) return {};
    void* start = nullptr;
    if (Mapped(size)) {
        start = mmap(nullptr, MappedLength(size), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (start == MAP_FAILED) start = nullptr;
    } else {
        start = std::malloc(size + kHeader);
    }
    if (!start) return {};
    std::memcpy(start, &size, sizeof size);
    return {static_cast<unsigned char*>(start), size};
}

void FreeBlock(const Block& block) {
    if (!block.start) return;
    if (Mapped(block.size)) munmap(block.start, MappedLength(block.size));
    else std::free(block.start);
}

// A block serves a request it holds, unless it is more than twice that: a small request
// must not tie up the large block a later one of the same decode needs.
bool Serves(const Block& block, std::size_t size) {
    return block.start && block.size >= size && block.size / 2 <= size;
}

// The blocks of threads that have ended, for any thread whose own blocks serve no request:
// the largest up to kParkedBytes.
class ParkedBlocks {
public:
    ParkedBlocks() = default;
    ParkedBlocks(const ParkedBlocks&) = delete;
    ParkedBlocks& operator=(const ParkedBlocks&) = delete;
    ~ParkedBlocks() { Drop(); }

    void Park(Block block) {
        std::lock_guard lock(mutex_);
        while (bytes_ + block.size > kParkedBytes) {
            const auto smallest = std::min_element(blocks_.begin(), blocks_.end(), BySize);
            if (smallest == blocks_.end() || smallest->size >= block.size) {
                FreeBlock(block);
                return;
            }
            FreeBlock(Remove(smallest));
        }
        blocks_.push_back(block);
        Count(block, +1);
    }

    // The smallest parked block that serves the request; none when no block does.
    Block Take(std::size_t size) {
        std::lock_guard lock(mutex_);
        auto best = blocks_.end();
        for (auto block = blocks_.begin(); block != blocks_.end(); ++block)
            if (Serves(*block, size) && (best == blocks_.end() || block->size < best->size)) best = block;
        return best == blocks_.end() ? Block{} : Remove(best);
    }

    void Drop() {
        std::lock_guard lock(mutex_);
        while (!blocks_.empty()) FreeBlock(Remove(blocks_.end() - 1));
    }

private:
    static bool BySize(const Block& a, const Block& b) { return a.size < b.size; }
    void Count(const Block& block, int step) {
        if (step > 0) bytes_ += block.size;
        else bytes_ -= block.size;
        keptEverywhere.fetch_add(static_cast<std::int64_t>(block.size) * step, std::memory_order_relaxed);
    }
    Block Remove(std::vector<Block>::iterator at) {
        const Block block = *at;
        *at = blocks_.back();
        blocks_.pop_back();
        Count(block, -1);
        return block;
    }

    std::mutex mutex_;
    std::vector<Block> blocks_;
    std::size_t bytes_ = 0;
};

// Destroyed after every thread's own blocks, the main thread's too, have been parked.
ParkedBlocks parked;

class BlockCache {
public:
    BlockCache() = default;
    BlockCache(const BlockCache&) = delete;
    BlockCache& operator=(const BlockCache&) = delete;
    // The thread's blocks wait for the next thread's decode. A decode after this (another
    // thread-local's end) neither keeps nor finds a block of its own.
    ~BlockCache() {
        for (Block& block : blocks_)
            if (block.start) parked.Park(Forget(block));
        ended_ = true;
    }

    // The smallest kept block that serves the request, else a parked one, else a fresh one.
    void* Get(std::size_t size) {
        Block* best = nullptr;
        for (Block& block : blocks_)
            if (Serves(block, size) && (!best || block.size < best->size)) best = &block;
        if (best) {
            ++reused_;
            return Payload(Forget(*best));
        }
        if (const Block waiting = parked.Take(size); waiting.start) {
            ++reused_;
            return Payload(waiting);
        }
        const Block fresh = NewBlock(size);
        if (!fresh.start) return nullptr;
        ++fresh_;
        return Payload(fresh);
    }

    // Keeps the block when it is among the largest the bounds allow, else frees it.
    void Put(Block block) {
        if (ended_ || block.size > kKeptBytesPerThread) {
            FreeBlock(block);
            return;
        }
        for (;;) {
            Block* empty = nullptr;
            Block* smallest = nullptr;
            for (Block& slot : blocks_) {
                if (!slot.start) empty = &slot;
                else if (!smallest || slot.size < smallest->size) smallest = &slot;
            }
            if (empty && kept_ + block.size <= kKeptBytesPerThread) {
                Remember(*empty, block);
                return;
            }
            if (!smallest || smallest->size >= block.size) {
                FreeBlock(block);
                return;
            }
            FreeBlock(Forget(*smallest));
        }
    }

    void Drop() {
        for (Block& block : blocks_)
            if (block.start) FreeBlock(Forget(block));
    }

    DecodeMemory Count() const {
        DecodeMemory count{kept_, 0, fresh_, reused_};
        for (const Block& block : blocks_) count.keptBlocks += block.start ? 1 : 0;
        return count;
    }

private:
    void Remember(Block& slot, Block block) {
        slot = block;
        kept_ += block.size;
        keptEverywhere.fetch_add(static_cast<std::int64_t>(block.size), std::memory_order_relaxed);
    }
    Block Forget(Block& slot) {
        const Block block = slot;
        slot = Block{};
        kept_ -= block.size;
        keptEverywhere.fetch_sub(static_cast<std::int64_t>(block.size), std::memory_order_relaxed);
        return block;
    }

    std::array<Block, kKeptBlocksPerThread> blocks_{};
    std::size_t kept_ = 0;
    std::uint64_t fresh_ = 0;
    std::uint64_t reused_ = 0;
    bool ended_ = false;
};

// Each thread's own: a worker's blocks go when the worker ends.
thread_local BlockCache threadBlocks;

}  // namespace

DecodeMemory ThisThreadsDecodeMemory() { return threadBlocks.Count(); }

void DropThisThreadsDecodeMemory() { threadBlocks.Drop(); }

void DropEndedThreadsDecodeMemory() { parked.Drop(); }

std::int64_t KeptDecodeBytes() { return keptEverywhere.load(std::memory_order_relaxed); }

}  // namespace platform

// libjpeg's system layer (its jmemsys.h, not installed): the library's memory manager
// reports a null block as out of memory.
extern "C" {

void* jpeg_get_large(j_common_ptr, std::size_t sizeofobject) { return platform::threadBlocks.Get(sizeofobject); }

void jpeg_free_large(j_common_ptr, void* object, std::size_t) {
    if (object) platform::threadBlocks.Put(platform::BlockOf(object));
}

}  // extern "C"
