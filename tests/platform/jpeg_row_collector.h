#pragma once
// A sink for the covering JPEG decode that keeps what it is given.

#include <cstdint>
#include <vector>

#include "platform/pixmap_decoders.h"

namespace korvelle_test {

// Keeps the size it was told and the rows it was given.
class RowCollector : public platform::JpegRowSink {
public:
    bool Begin(int w, int h) override {
        width = w;
        height = h;
        return true;
    }
    void Row(const std::uint8_t* pixels) override { rows.emplace_back(pixels, pixels + width * 4); }
    int width = 0, height = 0;
    std::vector<std::vector<std::uint8_t>> rows;
};

}  // namespace korvelle_test
