#pragma once
// The calling thread narrowed to the first cores of its CPU set (as taskset narrows a
// process), for a scope; its own set comes back at the scope's end.

#include <sched.h>

namespace korvelle_test {

class NarrowedCores {
public:
    explicit NarrowedCores(int count) {
        CPU_ZERO(&saved_);
        if (sched_getaffinity(0, sizeof saved_, &saved_) != 0) return;
        cpu_set_t narrowed;
        CPU_ZERO(&narrowed);
        int taken = 0;
        for (int cpu = 0; cpu < CPU_SETSIZE && taken < count; ++cpu) {
            if (!CPU_ISSET(cpu, &saved_)) continue;
            CPU_SET(cpu, &narrowed);
            ++taken;
        }
        narrowed_ = taken == count && sched_setaffinity(0, sizeof narrowed, &narrowed) == 0;
    }
    ~NarrowedCores() {
        if (narrowed_) sched_setaffinity(0, sizeof saved_, &saved_);
    }
    NarrowedCores(const NarrowedCores&) = delete;
    NarrowedCores& operator=(const NarrowedCores&) = delete;

    // False when the thread's set had fewer cores, or the system refused.
    bool Narrowed() const { return narrowed_; }
    int SavedCount() const { return CPU_COUNT(&saved_); }

private:
    cpu_set_t saved_;
    bool narrowed_ = false;
};

}  // namespace korvelle_test
