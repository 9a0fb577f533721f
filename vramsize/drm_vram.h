#pragma once
// The video memory of the DRM card that drives the desktop, from sysfs.

#include <cstdint>
#include <optional>
#include <string>

namespace korvelle {

// Under drmRoot (normally "/sys/class/drm"): the card with a connected output, else the
// first card; its device's mem_info_vram_total in bytes. Nothing when no card tells.
std::optional<std::int64_t> DrmVramBytes(const std::string& drmRoot = "/sys/class/drm");

}  // namespace korvelle
