#pragma once
// "Settings.txt" as a user writes it: one number a line, lines ended by CR LF.

#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace korvelle_test {

inline std::string SettingsText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// Writes folder/Settings.txt with these lines; lines not given are missing from the file.
inline std::string WriteSettingsFile(const ScratchFolder& folder, const std::vector<std::string>& lines) {
    return folder.Write("Settings.txt", SettingsText(lines));
}

// The settings of a window of width x height at rate Hz, the other lines 0.
inline std::vector<std::string> WindowSettings(int width, int height, int rate) {
    return {"4", "0", std::to_string(width), std::to_string(height), std::to_string(rate)};
}

}  // namespace korvelle_test
