/*
 * Builds the desktop query: one figure per X screen, the DRM card's byte count when sysfs gives
 * one, else the GL driver's MiB in bytes.
 */
#include "vramsize/drm_vram.h"
#include "vramsize/glx_vram.h"
#include "vramsize/vramsize.h"

namespace korvelle {

namespace {

class DesktopVramQuery final : public TVramQuery {
public:
    int vramSize(std::vector<std::int32_t>& values) override {
        const std::vector<std::int64_t> glxMiB = GlxVramMiB();
        const std::optional<std::int64_t> drmBytes = DrmVramBytes();
        values.assign(glxMiB.size(), 0);
        for (std::size_t i = 0; i < glxMiB.size(); ++i)
            values[i] = SaturateVramFigure(drmBytes ? *drmBytes : glxMiB[i] * 1048576);
        return static_cast<int>(values.size());
    }
};

}  // namespace

std::unique_ptr<TVramQuery> MakeDesktopVramQuery() { return std::make_unique<DesktopVramQuery>(); }

}  // namespace korvelle
