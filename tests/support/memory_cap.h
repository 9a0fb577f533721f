#pragma once
// Runs a piece of a test in a child process whose memory is capped, so a fault that makes
// the code allocate gigabytes (a decoder believing a header's huge size) fails the test
// instead of exhausting the machine.
//
// Without AddressSanitizer the child's address space is limited: an allocation past the
// cap fails as it would on a full machine. AddressSanitizer reserves terabytes of address
// space for itself, so there a hook it calls on every allocation ends the child instead
// when one block alone exceeds the cap.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <functional>

#if defined(__SANITIZE_ADDRESS__)
#define KORVELLE_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVELLE_TEST_ASAN 1
#endif
#endif

#ifdef KORVELLE_TEST_ASAN
// The sanitizer runtime's hook installer; GCC ships no header that declares it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                        void (*onFree)(const volatile void*));
#endif

namespace korvelle_test {

// A child that meets the cap ends with this code.
inline constexpr int kOverMemoryCap = 97;

namespace detail {

inline std::size_t memoryCapBytes = 0;

#ifdef KORVELLE_TEST_ASAN
inline void EndChildOverCap(const volatile void*, std::size_t size) {
    if (size > memoryCapBytes) _exit(kOverMemoryCap);
}
inline void NoticeFree(const volatile void*) {}
#endif

// The address space the process has mapped now, in bytes.
inline std::size_t MappedBytes() {
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

inline void CapMemory(std::size_t bytes) {
    memoryCapBytes = bytes;
#ifdef KORVELLE_TEST_ASAN
    __sanitizer_install_malloc_and_free_hooks(EndChildOverCap, NoticeFree);
#else
    const rlimit limit{MappedBytes() + bytes, RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &limit);
#endif
}

}  // namespace detail

// Runs `body` in a child allowed `megabytes` more memory; the child passes when `body`
// answers true. Failures inside `body` are reported by what it answers, so it should
// check quietly and say why through its answer.
inline void ExpectWithinMemory(std::size_t megabytes, const std::function<bool()>& body) {
    EXPECT_EXIT(
        {
            detail::CapMemory(megabytes << 20);
            _exit(body() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace korvelle_test
