#pragma once
// Uniform random integers with inclusive bounds. The program seeds its generator from the
// clock; a test seeds one with a fixed number and gets the same draws every run.

#include <cstdint>
#include <random>

namespace platform {

class TRandom {
public:
    explicit TRandom(std::uint32_t seed = 1) { Seed(seed); }
    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    // A whole number from lo to hi, both included; the bounds may come in either order.
    int Rand(int lo, int hi);

private:
    std::mt19937 engine_;
};

}  // namespace platform
