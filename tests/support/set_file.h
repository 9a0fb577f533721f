#pragma once
// Set files as a user writes them: the six lines (pictures, backgrounds, shapes, seconds,
// next sets, shuffle), each ended by CR LF.

#include <string>
#include <vector>

#include "support/scratch_folder.h"
#include "support/settings_file.h"

namespace korvelle_test {

// Writes folder/Sets/<name>.set with these lines; lines not given are missing.
inline std::string WriteSetFile(const ScratchFolder& folder, const std::string& name,
                                const std::vector<std::string>& lines) {
    return folder.Write("Sets/" + name + ".set", SettingsText(lines));
}

}  // namespace korvelle_test
