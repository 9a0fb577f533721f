#include "platform/resources.h"

#include <map>
#include <vector>

namespace platform {
namespace {

// Made on first use, so registrations from static objects of any file find it ready.
std::map<std::string, std::span<const std::uint8_t>>& Registry() {
    static std::map<std::string, std::span<const std::uint8_t>> registry;
    return registry;
}

}  // namespace

void RegisterResource(const std::string& name, std::span<const std::uint8_t> bytes) { Registry()[name] = bytes; }

std::optional<std::span<const std::uint8_t>> FindResource(const std::string& name) {
    const auto found = Registry().find(name);
    if (found == Registry().end()) return std::nullopt;
    return found->second;
}

std::shared_ptr<TStream> OpenResource(const std::string& name) {
    const auto bytes = FindResource(name);
    if (!bytes) return nullptr;
    return std::make_shared<TStream>(std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
}

}  // namespace platform
