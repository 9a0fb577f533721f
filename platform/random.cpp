#include "platform/random.h"

#include <utility>

namespace platform {

int TRandom::Rand(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    // In 64 bits, so the span of the widest range (all ints) does not overflow.
    std::uniform_int_distribution<std::int64_t> pick(lo, hi);
    return static_cast<int>(pick(engine_));
}

}  // namespace platform
