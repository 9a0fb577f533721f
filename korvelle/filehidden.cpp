/*
 * Answers 1 for a path whose name part starts with a dot.
 */
#include "korvelle/filehidden.h"

#include "platform/files.h"

namespace korvelle {

std::int32_t FileHidden(const std::string& path) { return platform::IsHiddenName(path) ? 1 : 0; }

}  // namespace korvelle
