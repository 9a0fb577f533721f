/*
 * Reads the back buffer of the open display as tightly packed RGB bytes with glReadPixels and
 * writes them as a binary PPM, flipping the rows so the file runs top to bottom.
 */
#include "prismatek/commands/sample/frame_file.h"

#include <cstddef>
#include <fstream>
#include <vector>

#include "platform/display.h"
#include "platform/gl.h"

namespace prismatek::sample {

bool SaveFrame(const std::string& path) {
    // Without a GL context there is nothing to read, so this returns before any GL call.
    if (!platform::GLReady()) return false;
    const int width = platform::DisplayWidth();
    const int height = platform::DisplayHeight();
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    std::vector<unsigned char> pixels(row * static_cast<std::size_t>(height));
    glReadBuffer(GL_BACK);
    // Packing alignment 1 keeps rows unpadded to match `row`; at the default of 4, a width of 641
    // gives 1923-byte rows padded to 1924, which overruns the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());

    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    for (int y = height - 1; y >= 0; --y)  // GL reads bottom-up
        out.write(reinterpret_cast<const char*>(pixels.data() + row * static_cast<std::size_t>(y)),
                  static_cast<std::streamsize>(row));
    // The stream state reports both a failed open and a failed write.
    return static_cast<bool>(out);
}

}  // namespace prismatek::sample
