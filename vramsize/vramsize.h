#pragma once
// How much frame-buffer memory each active display has, asked of the desktop's display
// system. The show takes the first display's figure as its video-memory budget when the
// settings name none.

#include <cstdint>
#include <memory>
#include <vector>

namespace korvelle {

class TVramQuery {
public:
    virtual ~TVramQuery() = default;
    // Fills values with one figure in bytes per active display (0 where the system gives
    // none) and returns the number of active displays.
    virtual int vramSize(std::vector<std::int32_t>& values) = 0;
};

// The figure of the display at index: 0 when the system gives none, -1 when index is
// negative or not below the number of active displays.
std::int32_t MACOS_GetVramSize(TVramQuery& query, int index);
std::int32_t GetVramSize(TVramQuery& query, int index);

// Figures above this are reported as it: the callers keep them in a signed 32-bit integer.
inline constexpr std::int64_t kMaxVramFigure = 2147483647;
std::int32_t SaturateVramFigure(std::int64_t bytes);

// This desktop: the X displays' screens, each with the video memory of the DRM card that
// drives the desktop (its sysfs mem_info_vram_total), else the figure the GL driver
// reports through GLX_MESA_query_renderer, else 0.
std::unique_ptr<TVramQuery> MakeDesktopVramQuery();

// Answers what a test tells it.
class FakeVramQuery final : public TVramQuery {
public:
    int vramSize(std::vector<std::int32_t>& out) override {
        ++queries;
        out = values;
        return static_cast<int>(values.size());
    }

    std::vector<std::int32_t> values;
    int queries = 0;
};

}  // namespace korvelle
