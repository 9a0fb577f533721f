#pragma once
// libjpeg's large blocks (a progressive picture's coefficients, its row buffers) come from
// platform/jpeg_memory.cpp, which defines the library's system layer (jpeg_get_large and
// jpeg_free_large) and so replaces it for the whole process. Every program that links the
// platform gets it (platform/CMakeLists.txt puts its object into each program's link), and
// a test checks the program, the tests and the fuzz targets export both functions.
//
// A block as large as a progressive photo's coefficients is mapped afresh by the system for
// every picture and each of its pages zeroed again: with several decode workers that is a
// large part of the loading time. So while a DecodeMemoryScope is open anywhere in the
// process, the blocks freed are kept for the next decode of any thread, within a bound on
// the decode memory of all threads together; when the last scope closes they go back to
// the system. Outside every scope a freed block goes back at once: a program that decodes
// one picture now and then keeps nothing.

#include <cstddef>
#include <cstdint>

namespace platform {

// What libjpeg's blocks in use and the blocks kept may hold together: blocks are kept only
// within it, and kept blocks are freed before fresh memory would pass it. A photo of 5000 x
// 3750 frees about 56 MB.
inline constexpr std::size_t kDecodeMemoryBound = std::size_t{64} << 20;
inline constexpr std::size_t kKeptDecodeBlocks = 16;  // a photo's decode frees about eight

// Open while pictures are decoded one after another: a loading run, a decode worker.
class DecodeMemoryScope {
public:
    DecodeMemoryScope();
    ~DecodeMemoryScope();
    DecodeMemoryScope(const DecodeMemoryScope&) = delete;
    DecodeMemoryScope& operator=(const DecodeMemoryScope&) = delete;
};

// The process's decode blocks now.
struct DecodeBlocks {
    std::size_t keptBytes = 0;
    std::size_t keptBlocks = 0;
    std::size_t inUseBytes = 0;  // handed to libjpeg and not yet freed
};
DecodeBlocks DecodeBlocksNow();

// The blocks the calling thread has been handed: taken fresh from the system, or kept ones.
struct DecodeBlockCounts {
    std::uint64_t fresh = 0;
    std::uint64_t reused = 0;
};
DecodeBlockCounts ThisThreadsDecodeBlockCounts();

}  // namespace platform
