/*
 * Keeps the driver's facts as class-wide statics, turns the blank-separated extension string into
 * support flags and formats everything into a report for standard output or a file.
 * ParseExtensions reads only Extensions, so its flags are meaningful once GetInfo has filled that
 * string. ReportLines and DisplayInfo read the statics as they stand, so a report made before any
 * GetInfo shows empty strings and zero counts.
 */
#include "prismatek/core/hardware.h"

#include <fstream>
#include <iostream>
#include <utility>

namespace prismatek {

// Every fact starts empty or 0 and stays so until GetInfo runs with a display open.
std::string THardwareInfo::Vendor;
std::string THardwareInfo::Renderer;
std::string THardwareInfo::OGLVersion;
std::string THardwareInfo::Extensions;
int THardwareInfo::VBOSupport = 0;
int THardwareInfo::S3TCSupport = 0;
int THardwareInfo::MultiTexSupport = 0;
int THardwareInfo::TexBlendSupport = 0;
int THardwareInfo::CubemapSupport = 0;
int THardwareInfo::DepthmapSupport = 0;
int THardwareInfo::VPSupport = 0;
int THardwareInfo::FPSupport = 0;
int THardwareInfo::ShaderSupport = 0;
int THardwareInfo::VSSupport = 0;
int THardwareInfo::FSSupport = 0;
int THardwareInfo::SLSupport = 0;
int THardwareInfo::MaxTextures = 0;
int THardwareInfo::MaxTexSize = 0;
int THardwareInfo::MaxLights = 0;

namespace {

// The extension names in the order they stand, split at blanks.
std::vector<std::string> ExtensionNames(const std::string& extensions) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // Each pass takes the text from start up to the next blank (or the end) and steps past that
    // blank; two blanks in a row give end == start, so no empty name is stored. Example: "A  B "
    // yields A and B only.
    while (start < extensions.size()) {
        std::size_t end = extensions.find(' ', start);
        if (end == std::string::npos) end = extensions.size();
        if (end > start) names.push_back(extensions.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

}  // namespace

void THardwareInfo::ParseExtensions() {
    const std::pair<const char*, int*> flags[] = {
        {"GL_ARB_vertex_buffer_object", &VBOSupport},
        {"GL_EXT_texture_compression_s3tc", &S3TCSupport},
        {"GL_ARB_multitexture", &MultiTexSupport},
        {"GL_EXT_texture_env_combine", &TexBlendSupport},
        {"GL_ARB_texture_cube_map", &CubemapSupport},
        {"GL_ARB_depth_texture", &DepthmapSupport},
        {"GL_ARB_vertex_program", &VPSupport},
        {"GL_ARB_fragment_program", &FPSupport},
        {"GL_ARB_shader_objects", &ShaderSupport},
        {"GL_ARB_vertex_shader", &VSSupport},
        {"GL_ARB_fragment_shader", &FSSupport},
        {"GL_ARB_shading_language_100", &SLSupport},
    };
    // Every flag is rewritten on each call, so a flag set from an earlier extension string is
    // cleared once the name is gone.
    for (const auto& [name, flag] : flags) *flag = Extensions.find(name) != std::string::npos ? 1 : 0;
    // Shader objects are of no use without both kinds of shader.
    if (VSSupport == 0 || FSSupport == 0) ShaderSupport = 0;
}

std::vector<std::string> THardwareInfo::ReportLines() {
    std::vector<std::string> lines = {
        "Prismatek Hardwareinfo:",
        "",
        "Vendor:         " + Vendor,
        "Renderer:       " + Renderer,
        "OpenGL-Version: " + OGLVersion,
        "",
        "Max Texture Units: " + std::to_string(MaxTextures),
        "Max Texture Size:  " + std::to_string(MaxTexSize),
        "Max Lights:        " + std::to_string(MaxLights),
        "",
        "OpenGL Extensions:",
    };
    // The names come from a temporary vector, so moving them out leaves nothing that is read
    // again.
    for (auto& name : ExtensionNames(Extensions)) lines.push_back(std::move(name));
    lines.push_back("");
    lines.push_back("- Ready -");
    return lines;
}

int THardwareInfo::DisplayInfo(int to_file) {
    const auto lines = ReportLines();
    if (to_file == 0) {
        for (const auto& line : lines) std::cout << line << '\n';
        std::cout.flush();
        return 0;
    }
    // A file that cannot be created gets no report; there is no one to tell.
    std::ofstream file("PrismatekLog.txt", std::ios::binary | std::ios::trunc);
    // The stream is binary, so each CR LF pair goes into the file as written, with no newline
    // translation; trunc replaces any earlier report.
    for (const auto& line : lines) file << line << "\r\n";
    return 0;
}

}  // namespace prismatek
