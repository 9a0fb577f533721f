#pragma once
// Hidden picture files: companion files some systems leave beside pictures carry the
// picture's extension but no picture, and the decoder passes them by.

#include <cstdint>
#include <string>

namespace korvelle {

// 1 when the file-name part of the path begins with ".", else 0 (also for "").
std::int32_t FileHidden(const std::string& path);

}  // namespace korvelle
