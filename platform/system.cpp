#include "platform/system.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>

namespace platform {
namespace {

std::string appTitle = "Korvelle";

// Set by the signal handler, so it can only be a lock-free flag of the process.
std::atomic<bool> endRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void NoteEndSignal(int) { endRequested.store(true, std::memory_order_relaxed); }

}  // namespace

void CatchEndSignals() {
    struct sigaction action {};
    action.sa_handler = NoteEndSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND: the first signal is a request, the second ends the process.
    // SA_RESTART: a read or wait the signal interrupts goes on.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
}

bool EndRequested() { return endRequested.load(std::memory_order_relaxed); }

void SetAppTitle(const std::string& title) { appTitle = title; }
const std::string& AppTitle() { return appTitle; }

std::string ExecutableFolder() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.parent_path().string();
}

int UsableCores() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    // A machine of more cores than the set holds fails the call: then all of them count.
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(1, CPU_COUNT(&cores));
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void Print(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace platform
