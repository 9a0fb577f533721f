#pragma once
// THardwareInfo: what the GL driver offers, asked once the display exists: who made it,
// its version and extensions, texture units, largest texture side and light count. The
// engine itself reads only VBOSupport; the rest serves the program and the report.

#include <string>
#include <vector>

namespace prismatek {

class THardwareInfo {
public:
    THardwareInfo() = delete;

    static std::string Vendor, Renderer, OGLVersion;
    static std::string Extensions;  // names separated by blanks
    static int VBOSupport, S3TCSupport, MultiTexSupport, TexBlendSupport, CubemapSupport, DepthmapSupport;
    static int VPSupport, FPSupport, ShaderSupport, VSSupport, FSSupport, SLSupport;
    static int MaxTextures, MaxTexSize, MaxLights;

    // Fills every variable from the current GL context; without a display nothing changes.
    static int GetInfo();
    // Sets the support flags from `Extensions` (a plain substring search per name).
    static void ParseExtensions();
    // Writes the report to "PrismatekLog.txt" (CR LF lines) when to_file is not 0, else to
    // standard output. It describes the last GetInfo.
    static int DisplayInfo(int to_file);
    // The report's lines.
    static std::vector<std::string> ReportLines();
};

}  // namespace prismatek
