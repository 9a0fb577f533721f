#pragma once
// Resources compiled into the program (pictures it must never miss), found by name.
// A program embeds files with korvelle_embed_resources() in its CMakeLists.txt, which
// registers each under the name given there before main runs.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/stream.h"

namespace platform {

// Registers bytes that live as long as the program; a second registration of a name
// replaces the first.
void RegisterResource(const std::string& name, std::span<const std::uint8_t> bytes);
std::optional<std::span<const std::uint8_t>> FindResource(const std::string& name);
// A stream over a resource; Null when no resource has the name.
std::shared_ptr<TStream> OpenResource(const std::string& name);

// Registers a resource when a static object of it is made.
struct ResourceRegistration {
    ResourceRegistration(const char* name, const unsigned char* data, std::size_t size) {
        RegisterResource(name, {data, size});
    }
};

}  // namespace platform
