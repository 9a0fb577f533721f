#pragma once
// JPEGs encoded with libjpeg in the forms an encoder may choose that the image library's
// saver does not offer: arithmetic coding, colours at full resolution, inks (CMYK, YCCK),
// scan scripts of their own, restart markers. The pictures are smooth gradients, so even
// the largest stay small files.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/pictures.h"

namespace korvelle_test {

struct JpegForm {
    bool arithmetic = false;
    bool progressive = false;
    bool fullColour = false;  // colours at full resolution, else halved both ways
    bool grey = false;
    bool inks = false;  // four components, C, M, Y and K, written as CMYK or as YCCK
    bool ycck = false;
    std::vector<jpeg_scan_info> scans;  // the encoder's own script, when empty
    unsigned restartInterval = 0;       // in MCUs; 0 writes no restart markers

    JpegForm& Arithmetic() { return arithmetic = true, *this; }
    JpegForm& Progressive() { return progressive = true, *this; }
    JpegForm& FullColour() { return fullColour = true, *this; }
    JpegForm& Grey() { return grey = true, *this; }
    JpegForm& Cmyk() { return inks = true, *this; }
    JpegForm& Ycck() { return inks = ycck = true, *this; }
    JpegForm& Scans(std::vector<jpeg_scan_info> script) { return scans = std::move(script), *this; }
    JpegForm& RestartEvery(unsigned mcus) { return restartInterval = mcus, *this; }
};

// Fills row y of a picture: R, G, B for each pixel (one byte a pixel when grey; C, M, Y, K
// for inks).
using RowFn = std::function<void(int y, std::uint8_t* row)>;

// Red and green across, blue down.
inline RowFn GradientRows(int width, int height) {
    return [width, height](int y, std::uint8_t* row) {
        const auto blue = static_cast<std::uint8_t>(y * 255 / height);
        for (int x = 0; x < width; ++x, row += 3) {
            row[0] = static_cast<std::uint8_t>(x * 255 / width);
            row[1] = static_cast<std::uint8_t>(255 - row[0]);
            row[2] = blue;
        }
    };
}

// A photo's worth of detail: the gradient with noise over it, which keeps the file's data
// spread evenly over its rows.
inline RowFn NoisyRows(int width, int height) {
    return [width, height](int y, std::uint8_t* row) {
        GradientRows(width, height)(y, row);
        std::uint32_t state = static_cast<std::uint32_t>(y) * 2654435761u + 1;
        for (int i = 0; i < width * 3; ++i) {
            state = state * 1103515245u + 12345u;
            row[i] = static_cast<std::uint8_t>(std::clamp(row[i] + static_cast<int>(state >> 27) - 16, 0, 255));
        }
    };
}

// The gradient in inks as Adobe's tools store them (inverted: 255 for none): cyan shows as
// the red across, magenta as the green, yellow as the blue down, and black as it is given.
inline RowFn InkRows(int width, int height, const std::function<std::uint8_t(int x, int y)>& black) {
    return [width, height, black](int y, std::uint8_t* row) {
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * 3);
        GradientRows(width, height)(y, rgb.data());
        for (int x = 0; x < width; ++x, row += 4) {
            std::copy_n(rgb.begin() + 3 * x, 3, row);
            row[3] = black(x, y);
        }
    };
}

inline Bytes EncodeJpeg(int width, int height, const JpegForm& form, const RowFn& rows) {
    const auto setUp = [&form](jpeg_compress_struct& info) {
        if (form.ycck) jpeg_set_colorspace(&info, JCS_YCCK);
        info.arith_code = form.arithmetic ? TRUE : FALSE;
        info.restart_interval = form.restartInterval;
        if (form.fullColour) info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = 1;
        if (form.progressive) jpeg_simple_progression(&info);
        if (!form.scans.empty()) {
            info.scan_info = form.scans.data();
            info.num_scans = static_cast<int>(form.scans.size());
        }
    };
    const int components = form.grey ? 1 : form.inks ? 4 : 3;
    const J_COLOR_SPACE space = form.grey ? JCS_GRAYSCALE : form.inks ? JCS_CMYK : JCS_RGB;
    return CompressJpeg(width, height, components, space, setUp, rows);
}

// An encoder's most scans, 99 of them nearly all over the brightness: its DC and every AC
// coefficient in a scan of its own at half precision, the colours' AC, then the
// refinements, the brightness's two coefficients a scan.
inline std::vector<jpeg_scan_info> NinetyNineScans() {
    std::vector<jpeg_scan_info> scans;
    const auto add = [&](std::vector<int> components, int ss, int se, int ah, int al) {
        jpeg_scan_info scan{};
        scan.comps_in_scan = static_cast<int>(components.size());
        for (std::size_t i = 0; i < components.size(); ++i) scan.component_index[i] = components[i];
        scan.Ss = ss;
        scan.Se = se;
        scan.Ah = ah;
        scan.Al = al;
        scans.push_back(scan);
    };
    add({0, 1, 2}, 0, 0, 0, 1);
    for (int k = 1; k <= 63; ++k) add({0}, k, k, 0, 1);
    add({1}, 1, 63, 0, 0);
    add({2}, 1, 63, 0, 0);
    add({0, 1, 2}, 0, 0, 1, 0);
    for (int k = 1; k <= 63; k += 2) add({0}, k, std::min(k + 1, 63), 1, 0);
    return scans;
}

// A scan script as an encoder's script file writes it: for each scan, its components
// (numbered from 0), then Ss, Se, Ah and Al ("0,1,2: 0 0 0 1; 0: 1 5 0 2;").
inline std::vector<jpeg_scan_info> ScanScript(const std::string& script) {
    std::vector<jpeg_scan_info> scans;
    std::istringstream lines(script);
    std::string line;
    while (std::getline(lines, line, ';')) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        jpeg_scan_info scan{};
        std::istringstream components(line.substr(0, colon));
        for (std::string component; std::getline(components, component, ',');)
            scan.component_index[scan.comps_in_scan++] = std::stoi(component);
        std::istringstream(line.substr(colon + 1)) >> scan.Ss >> scan.Se >> scan.Ah >> scan.Al;
        scans.push_back(scan);
    }
    return scans;
}

// Every component refined bit by bit from bit 10, the deepest a progression of 8-bit
// samples goes: the DC values, the AC coefficients in two bands, then each lower bit.
inline std::vector<jpeg_scan_info> BitByBitFromTen(int components) {
    std::string all = "0";
    for (int c = 1; c < components; ++c) all += "," + std::to_string(c);
    std::string script = all + ": 0 0 0 10;";
    for (int c = 0; c < components; ++c) script += std::to_string(c) + ": 1 8 0 10;" + std::to_string(c) + ": 9 63 0 10;";
    for (int bit = 9; bit >= 0; --bit) {
        const std::string refinement = " " + std::to_string(bit + 1) + " " + std::to_string(bit) + ";";
        script += all + ": 0 0" + refinement;
        for (int c = 0; c < components; ++c) script += std::to_string(c) + ": 1 63" + refinement;
    }
    return ScanScript(script);
}

}  // namespace korvelle_test
