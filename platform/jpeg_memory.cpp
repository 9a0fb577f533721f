// libjpeg's system layer, whose two functions the library calls through its PLT: defined
// here, they replace the library's (see jpeg_memory.h). One cache serves every thread, so a
// bound on it bounds what the process keeps, however many workers decode. libjpeg clears
// what it needs itself, so a block handed out again needs no clearing.

// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/jpeg_memory.h"

namespace platform {
namespace {

// Each block starts with its size, so a block handed out for a smaller request goes back
// whole; the header keeps what libjpeg gets aligned as the C library's own blocks are.
constexpr std::size_t kHeader = alignof(std::max_align_t);

// Blocks from this size on are mapped from the system here rather than by the C library:
// freed into the arena of the worker that took them, they would stay there (an arena keeps
// up to 64 MiB at its top until the heap is trimmed).
constexpr std::size_t kMappedFrom = std::size_t{128} << 10;

struct Block {
    unsigned char* start = nullptr;
    std::size_t size = 0;  // bytes after the header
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
    if (Mapped(block.size)) munmap(block.start, MappedLength(block.size));
    else std::free(block.start);
}

void FreeAll(const std::vector<Block>& blocks) {
    for (const Block& block : blocks) FreeBlock(block);
}

// A block serves a request it holds, unless it is more than twice that: a small request
// must not tie up the large block a later one of the same decode needs.
bool Serves(const Block& block, std::size_t size) { return block.size >= size && block.size / 2 <= size; }

bool BySize(const Block& a, const Block& b) { return a.size < b.size; }

// The kept blocks and the count of what is in use, under one lock. Blocks are freed after
// the lock is let go: unmapping waits on every thread's page faults.
class BlockCache {
public:
    BlockCache() = default;
    BlockCache(const BlockCache&) = delete;
    BlockCache& operator=(const BlockCache&) = delete;
    ~BlockCache() { FreeAll(kept_); }

    void Open() {
        const std::lock_guard lock(mutex_);
        ++scopes_;
    }

    // The last scope's close gives every kept block back.
    void Close() {
        std::vector<Block> freed;
        {
            const std::lock_guard lock(mutex_);
            if (--scopes_ == 0) {
                freed.swap(kept_);
                keptBytes_ = 0;
            }
        }
        FreeAll(freed);
    }

    // The smallest kept block that serves the request, else a fresh one, for which kept
    // blocks make room within the bound.
    Block Get(std::size_t size, DecodeBlockCounts& counts) {
        std::vector<Block> freed;
        Block found;
        {
            const std::lock_guard lock(mutex_);
            found = TakeServing(size);
            if (!found.start) freed = MakeRoom(size);
            inUse_ += found.start ? found.size : size;
        }
        FreeAll(freed);
        if (found.start) {
            ++counts.reused;
            return found;
        }
        found = NewBlock(size);
        if (found.start) ++counts.fresh;
        else Returned(size);
        return found;
    }

    // Keeps the block while a scope is open and the bound allows it, before smaller kept
    // blocks; else frees it.
    void Put(const Block& block) {
        std::vector<Block> freed;
        {
            const std::lock_guard lock(mutex_);
            inUse_ -= block.size;
            freed = Keep(block);
        }
        FreeAll(freed);
    }

    DecodeBlocks Now() {
        const std::lock_guard lock(mutex_);
        return {keptBytes_, kept_.size(), inUse_};
    }

private:
    void Returned(std::size_t size) {
        const std::lock_guard lock(mutex_);
        inUse_ -= size;
    }

    // Under the lock.
    Block TakeServing(std::size_t size) {
        auto best = kept_.end();
        for (auto block = kept_.begin(); block != kept_.end(); ++block)
            if (Serves(*block, size) && (best == kept_.end() || block->size < best->size)) best = block;
        return best == kept_.end() ? Block{} : Remove(best);
    }

    // Under the lock: the kept blocks, smallest first, that must go for size more bytes in use.
    std::vector<Block> MakeRoom(std::size_t size) {
        std::vector<Block> freed;
        while (!kept_.empty() && inUse_ + keptBytes_ + size > kDecodeMemoryBound)
            freed.push_back(Remove(std::min_element(kept_.begin(), kept_.end(), BySize)));
        return freed;
    }

    // Under the lock: the blocks to free, the given one among them when it is not kept. The
    // block counts in the bound already, as in use, so keeping it raises nothing; it is
    // kept while the blocks in use and kept together are within the bound.
    std::vector<Block> Keep(const Block& block) {
        std::vector<Block> freed;
        if (scopes_ == 0) return {block};
        while (!kept_.empty() && (kept_.size() >= kKeptDecodeBlocks || inUse_ + keptBytes_ + block.size > kDecodeMemoryBound)) {
            const auto smallest = std::min_element(kept_.begin(), kept_.end(), BySize);
            if (smallest->size >= block.size) break;
            freed.push_back(Remove(smallest));
        }
        if (kept_.size() < kKeptDecodeBlocks && inUse_ + keptBytes_ + block.size <= kDecodeMemoryBound) {
            kept_.push_back(block);
            keptBytes_ += block.size;
        } else {
            freed.push_back(block);
        }
        return freed;
    }

    Block Remove(std::vector<Block>::iterator at) {
        const Block block = *at;
        *at = kept_.back();
        kept_.pop_back();
        keptBytes_ -= block.size;
        return block;
    }

    std::mutex mutex_;
    std::vector<Block> kept_;
    std::size_t keptBytes_ = 0;
    std::size_t inUse_ = 0;
    int scopes_ = 0;
};

// libjpeg's callers have no state of ours to carry the cache: it is the process's.
BlockCache& Cache() {
    static BlockCache cache;
    return cache;
}

thread_local DecodeBlockCounts threadCounts;

}  // namespace

DecodeMemoryScope::DecodeMemoryScope() { Cache().Open(); }
DecodeMemoryScope::~DecodeMemoryScope() { Cache().Close(); }

DecodeBlocks DecodeBlocksNow() { return Cache().Now(); }

DecodeBlockCounts ThisThreadsDecodeBlockCounts() { return threadCounts; }

}  // namespace platform

// libjpeg's system layer (its jmemsys.h, not installed): the library's memory manager
// reports a null block as out of memory.
extern "C" {

void* jpeg_get_large(j_common_ptr, std::size_t sizeofobject) {
    const platform::Block block = platform::Cache().Get(sizeofobject, platform::threadCounts);
    return block.start ? platform::Payload(block) : nullptr;
}

void jpeg_free_large(j_common_ptr, void* object, std::size_t) {
    if (object) platform::Cache().Put(platform::BlockOf(object));
}

}  // extern "C"
