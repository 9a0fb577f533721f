#include "show/base/log.h"

#include <cstdio>

#include "platform/clock.h"
#include "platform/system.h"
#include "show/base/state.h"

namespace korvelle {

namespace {

std::string Kilobytes(std::int64_t bytes) { return std::to_string(bytes / 1024); }

std::string LocalDate(std::time_t when) { return platform::FormatLocalTime(when, "%d %b %Y"); }
std::string LocalTime(std::time_t when) { return platform::FormatLocalTime(when, "%H:%M:%S"); }

void AppendHexEscape(std::string& out, unsigned char byte) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
}

// A C1 control (U+0080 to U+009F) as UTF-8: C2 80 to C2 9F.
bool IsC1ControlAt(const std::string& text, std::size_t at) {
    return static_cast<unsigned char>(text[at]) == 0xC2 && at + 1 < text.size() &&
           static_cast<unsigned char>(text[at + 1]) >= 0x80 && static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

}  // namespace

std::string EscapeControls(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte == '\n') out += "\\n";
        else if (byte == '\r') out += "\\r";
        else if (byte == '\t') out += "\\t";
        else if (byte < 0x20 || byte == 0x7F) AppendHexEscape(out, byte);
        else if (!IsC1ControlAt(text, at)) out += text[at];
        else {
            AppendHexEscape(out, byte);
            AppendHexEscape(out, static_cast<unsigned char>(text[++at]));
        }
    }
    return out;
}

void logString(ShowState& show, const std::string& line) {
    // Lines carry file and folder names as they are on disk: a name with a line break or a
    // terminal control in it must not start a line of its own or steer the console.
    const std::string text = EscapeControls(line);
    platform::Print(Kilobytes(show.host.ManagedBytes()) + "kB ::: " + text);
    if (!show.program.LogStream) return;
    const std::int64_t bytes = show.host.ManagedBytes();
    const std::time_t now = show.host.WallClock();
    show.program.LogStream->WriteLine(LocalDate(now) + " " + LocalTime(now) + " " + Kilobytes(bytes) +
                                      "kB ::: " + text);
    // Every line is on disk at once: the launcher ends the process without closing the log.
    show.program.LogStream->Flush();
}

std::string LogFileName(std::time_t when) {
    std::string time = LocalTime(when);
    for (char& c : time)
        if (c == ':') c = '-';
    return "Logs/" + LocalDate(when) + " " + time + ".txt";
}

void OpenLog(ShowState& show) {
    show.program.LogStream = platform::TFileWriter::Create(LogFileName(show.host.WallClock()));
}

void CloseLog(ShowState& show) {
    if (show.program.LogStream) show.program.LogStream->Close();
    show.program.LogStream = nullptr;
}

std::string FloatText(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%#.9g", static_cast<double>(value));
    return text;
}

std::string MemoryLine(const std::string& prefix, std::int64_t bytesForMegabytes, std::int64_t bytesForKilobytes) {
    const float megabytes = static_cast<float>(bytesForMegabytes) / 1024.0f / 1024.0f;
    return prefix + Kilobytes(bytesForKilobytes) + "kB - " + FloatText(megabytes) + "MB";
}

std::string MemoryLine(ShowState& show, const std::string& prefix) {
    const std::int64_t forMegabytes = show.host.ManagedBytes();
    return MemoryLine(prefix, forMegabytes, show.host.ManagedBytes());
}

}  // namespace korvelle
