#pragma once
// The program's one logger. Each line goes to standard output with the managed memory in
// front, and to the log file, when one is open, with the date and time in front as well.

#include <cstdint>
#include <ctime>
#include <string>

namespace korvelle {

struct ShowState;

// Control characters in the text are written escaped (EscapeControls), so each call is
// one line of the log whatever names it holds.
void logString(ShowState& show, const std::string& text);

// The text with each control character (C0, DEL and, in UTF-8, C1) as an escape: "\n",
// "\r" and "\t" for those three, "\xHH" for each byte of the others. Other text,
// backslashes included, is kept.
std::string EscapeControls(const std::string& text);

// "Logs/05 Mar 2010 21-07-03.txt" for that local time.
std::string LogFileName(std::time_t when);
// Creates (or empties) the log file named for the host's wall clock. Without a "Logs"
// folder there is no log file, and lines go to standard output only.
void OpenLog(ShowState& show);
void CloseLog(ShowState& show);

// A float as log lines write it: nine significant digits, trailing zeros kept
// (16 gives "16.0000000").
std::string FloatText(float value);

// prefix + K + "kB - " + M + "MB": K kilobytes truncated, M megabytes in single
// precision with nine significant digits. The two figures come from two readings of the
// count, M's first.
std::string MemoryLine(const std::string& prefix, std::int64_t bytesForMegabytes, std::int64_t bytesForKilobytes);
// The same line for the host's count now.
std::string MemoryLine(ShowState& show, const std::string& prefix);

}  // namespace korvelle
