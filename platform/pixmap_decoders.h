#pragma once
// The decoders that turn a file's bytes into a TPixmap, asked in turn until one yields a
// buffer. Each decoder refuses what it does not recognise (Null), never guesses; a
// picture without alpha comes out RGB888 and one with alpha RGBA8888, rows top-down.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/pixmap.h"

namespace platform {

using PixmapBytes = std::span<const std::uint8_t>;
using PixmapDecoder = std::function<std::shared_ptr<TPixmap>(PixmapBytes)>;

class TPixmapDecoders {
public:
    // A decoder registered later is asked earlier, so one added for a format takes
    // precedence over those that were there.
    void Register(std::string name, PixmapDecoder decode);
    // The first buffer a decoder yields; Null when none reads the bytes.
    std::shared_ptr<TPixmap> Decode(PixmapBytes bytes) const;
    // Names in the order the decoders are asked.
    std::vector<std::string> Names() const;

    // The program's decoders, asked in the order TGA (the image library taking TGA only),
    // FreeImage, JPEG, PNG, BMP (SDL's reader).
    static TPixmapDecoders& Default();

private:
    struct Entry {
        std::string name;
        PixmapDecoder decode;
    };
    std::vector<Entry> entries_;  // the first is asked first
};

// The decoders themselves, for tests and for programs that pick their own. Each refuses a
// picture over TPixmap's limits before it decodes the pixels.
std::shared_ptr<TPixmap> DecodeTga(PixmapBytes bytes);
std::shared_ptr<TPixmap> DecodeWithFreeImage(PixmapBytes bytes);
std::shared_ptr<TPixmap> DecodeJpeg(PixmapBytes bytes);
std::shared_ptr<TPixmap> DecodePng(PixmapBytes bytes);
std::shared_ptr<TPixmap> DecodeBmp(PixmapBytes bytes);

// Takes a JPEG's rows as libjpeg decodes them.
class JpegRowSink {
public:
    virtual ~JpegRowSink() = default;
    // The decoded size, told before any row; false stops the decode.
    virtual bool Begin(int width, int height) = 0;
    // The next row from the top: width x 4 bytes R, G, B, A (A is 255) for
    // DecodeJpegCovering.
    virtual void Row(const std::uint8_t* pixels) = 0;
};
// A JPEG decoded at the smallest of the scales 1/8, 1/4, 1/2 whose sides still cover
// coverWidth x coverHeight (full size when none does), its rows handed to the
// sink. Every row goes through one row of memory: the picture is never held whole. It is
// decoded as the image library decodes JPEGs by default, so it looks the same. False
// when libjpeg cannot decode the bytes to RGB, or met damaged data on the way (after
// rows may have gone to the sink).
bool DecodeJpegCovering(PixmapBytes bytes, int coverWidth, int coverHeight, JpegRowSink& sink);

}  // namespace platform
