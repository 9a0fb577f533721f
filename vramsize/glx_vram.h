#pragma once

#include <cstdint>
#include <vector>

namespace korvelle {

// One entry per screen of the X display: the video memory the GL driver reports for it in
// MiB, 0 where it reports none. Empty when no X display can be opened.
std::vector<std::int64_t> GlxVramMiB();

}  // namespace korvelle
