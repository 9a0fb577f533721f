// Our JPEG decoder over libjpeg: asked when the image library yields nothing, and by the
// show for pictures it wants smaller than their files hold.

// jpeglib.h needs size_t and FILE declared before it.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

// The show's rows come as RGBA straight from libjpeg-turbo's colour conversion.
#ifndef JCS_ALPHA_EXTENSIONS
#error "libjpeg-turbo's RGBA output is needed"
#endif

#include "platform/pixmap_decoders.h"

namespace platform {
namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void JumpOut(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }
void StayQuiet(j_common_ptr) {}

constexpr int kFailed = -1;

// libjpeg's scales are n/8; its output sides are the picture's rounded up.
bool Covers(const jpeg_decompress_struct& info, unsigned n, long long width, long long height) {
    const auto scaled = [n](long long side) { return (side * n + 7) / 8; };
    return scaled(info.image_width) >= width && scaled(info.image_height) >= height;
}

// Of the scales 1/8, 1/4, 1/2 and 1, whose inverse transforms libjpeg-turbo runs in
// vector instructions, the smallest that covers. (The scales between take its plain C
// transforms: 3/8 decodes fewer pixels than 1/2 but no faster.)
void ChooseScale(jpeg_decompress_struct& info, int coverWidth, int coverHeight) {
    unsigned n = 1;
    while (n < 8 && !Covers(info, n, coverWidth, coverHeight)) n *= 2;
    info.scale_num = n;
    info.scale_denom = 8;
}

// How a decode is made: the pixels it gives, and whether it decodes as the image library
// does by default (the fast integer transform, colours from the nearest samples), so a
// picture looks the same whichever of the two decoded it.
struct Output {
    J_COLOR_SPACE space;
    int bytes;
    bool likeTheImageLibrary;
};
constexpr Output kRgb{JCS_RGB, 3, false};
constexpr Output kRgbaLikeTheImageLibrary{JCS_EXT_RGBA, 4, true};

// Decodes to rows handed to the sink; answers the number of warnings libjpeg gave
// (damaged data it went past), or kFailed. libjpeg reports errors by jumping back to the
// setjmp below, past every frame in between: so this frame holds nothing with a
// destructor, the row it reads into is libjpeg's own, and the sink is only called
// between libjpeg's calls.
long DecodeRows(PixmapBytes bytes, int coverWidth, int coverHeight, Output output, JpegRowSink& sink) {
    // Every JPEG starts with the start-of-image marker; without it libjpeg is not asked.
    if (bytes.size() < 3 || bytes[0] != 0xFF || bytes[1] != 0xD8 || bytes[2] != 0xFF) return kFailed;
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JumpOut;
    errors.base.output_message = StayQuiet;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return kFailed;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return kFailed;
    }
    // The picture's own size is known from the header. libjpeg holds a progressive
    // picture's coefficients at that size whatever the scale, so it is checked first.
    if (!TPixmap::FitsLimits(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return kFailed;
    }
    ChooseScale(info, coverWidth, coverHeight);
    info.out_color_space = output.space;
    if (output.likeTheImageLibrary) {
        info.dct_method = JDCT_IFAST;
        info.do_fancy_upsampling = FALSE;
    }
    jpeg_calc_output_dimensions(&info);
    // The sink sees the size before libjpeg allocates for it, and may refuse it.
    if (info.output_components != output.bytes ||
        !sink.Begin(static_cast<int>(info.output_width), static_cast<int>(info.output_height))) {
        jpeg_destroy_decompress(&info);
        return kFailed;
    }
    jpeg_start_decompress(&info);
    // libjpeg-turbo writes a row that starts on a 16-byte boundary with stores that pass
    // the cache by, and the sink reads each row at once: so the row starts just off one.
    JSAMPARRAY space = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                 info.output_width * static_cast<JDIMENSION>(output.bytes) + 16, 1);
    JSAMPROW row = space[0] + 4;
    while (info.output_scanline < info.output_height) {
        jpeg_read_scanlines(&info, &row, 1);
        sink.Row(row);
    }
    jpeg_finish_decompress(&info);
    const long warnings = errors.base.num_warnings;
    jpeg_destroy_decompress(&info);
    return warnings;
}

// Fills a buffer of the decoded size.
class PixmapSink : public JpegRowSink {
public:
    bool Begin(int width, int height) override {
        pixmap_ = TPixmap::Create(width, height, PixelFormat::RGB888);
        return pixmap_ != nullptr;
    }
    void Row(const std::uint8_t* pixels) override {
        std::memcpy(pixmap_->PixelPtr(0, next_++), pixels, static_cast<std::size_t>(pixmap_->width) * 3);
    }
    std::shared_ptr<TPixmap> Take() { return std::move(pixmap_); }

private:
    std::shared_ptr<TPixmap> pixmap_;
    int next_ = 0;
};

}  // namespace

std::shared_ptr<TPixmap> DecodeJpeg(PixmapBytes bytes) {
    // Full size, damage and all: what libjpeg can make of a damaged file still shows.
    PixmapSink sink;
    return DecodeRows(bytes, TPixmap::kMaxSide, TPixmap::kMaxSide, kRgb, sink) == kFailed ? nullptr : sink.Take();
}

bool DecodeJpegCovering(PixmapBytes bytes, int coverWidth, int coverHeight, JpegRowSink& sink) {
    return DecodeRows(bytes, coverWidth, coverHeight, kRgbaLikeTheImageLibrary, sink) == 0;
}

}  // namespace platform
