/*
 * Writes log lines to the console and, when a log file is open, to a file named by the local date
 * and time it was opened. Each line is led by the managed memory in kB. Also formats floats and
 * memory figures for log text.
 */
#include "show/setup/log.h"

#include <cstdio>

#include "platform/clock.h"
#include "platform/system.h"
#include "show/state.h"

namespace korvelle {

namespace {

// Whole kilobytes, rounded down: 1535 bytes give 1.
std::string Kilobytes(std::int64_t bytes) { return std::to_string(bytes / 1024); }

std::string LocalDate(std::time_t when) { return platform::FormatLocalTime(when, "%d %b %Y"); }
std::string LocalTime(std::time_t when) { return platform::FormatLocalTime(when, "%H:%M:%S"); }

}  // namespace

void logString(ShowState& state, const std::string& text) {
    platform::Print(Kilobytes(state.host.ManagedBytes()) + "kB ::: " + text);
    if (!state.LogStream) return;
    const std::int64_t bytes = state.host.ManagedBytes();
    const std::time_t now = state.host.WallClock();
    state.LogStream->WriteLine(LocalDate(now) + " " + LocalTime(now) + " " + Kilobytes(bytes) + "kB ::: " + text);
    // Every line is on disk at once: the launcher ends the process without closing the log.
    state.LogStream->Flush();
}

std::string LogFileName(std::time_t when) {
    std::string time = LocalTime(when);
    // Colons are not allowed in Windows file names, so 14:07:09 becomes 14-07-09.
    for (char& c : time)
        if (c == ':') c = '-';
    return "Logs/" + LocalDate(when) + " " + time + ".txt";
}

void OpenLog(ShowState& state) { state.LogStream = platform::TFileWriter::Create(LogFileName(state.host.WallClock())); }

void CloseLog(ShowState& state) {
    if (state.LogStream) state.LogStream->Close();
    // Set to null afterwards, so logString goes back to the console alone instead of writing to a
    // closed file.
    state.LogStream = nullptr;
}

std::string FloatText(float value) {
    char text[64];
    // Nine significant digits, with # keeping the point and trailing zeros: 1.0f gives 1.00000000.
    std::snprintf(text, sizeof text, "%#.9g", static_cast<double>(value));
    return text;
}

std::string MemoryLine(const std::string& prefix, std::int64_t bytesForMegabytes, std::int64_t bytesForKilobytes) {
    const float megabytes = static_cast<float>(bytesForMegabytes) / 1024.0f / 1024.0f;
    // 3145728 bytes for both counts gives 3072kB - 3.00000000MB.
    return prefix + Kilobytes(bytesForKilobytes) + "kB - " + FloatText(megabytes) + "MB";
}

std::string MemoryLine(ShowState& state, const std::string& prefix) {
    const std::int64_t forMegabytes = state.host.ManagedBytes();
    return MemoryLine(prefix, forMegabytes, state.host.ManagedBytes());
}

}  // namespace korvelle
