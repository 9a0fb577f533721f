#include "platform/clock.h"

#include <chrono>
#include <vector>

namespace platform {

std::int32_t RealClock::MilliSecs() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms.count()));
}

std::string FormatLocalTime(std::time_t when, const std::string& format) {
    std::tm local{};
    if (!localtime_r(&when, &local)) return {};
    // strftime gives 0 both for "too small" and for an empty result: grow a few times,
    // then take the empty text.
    for (std::size_t size = 64; size <= 64 * 1024; size *= 4) {
        std::vector<char> buffer(size);
        const std::size_t length = std::strftime(buffer.data(), buffer.size(), format.c_str(), &local);
        if (length > 0) return std::string(buffer.data(), length);
    }
    return {};
}

}  // namespace platform
