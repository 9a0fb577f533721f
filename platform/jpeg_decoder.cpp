// Our JPEG decoder over libjpeg: asked when the image library yields nothing, and by the
// show for pictures it wants smaller than their files hold.

// jpeglib.h needs size_t and FILE declared before it.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
// After jpeglib.h: the codes of libjpeg's warnings.
#include <jerror.h>

// The show's rows come as RGBA straight from libjpeg-turbo's colour conversion.
#ifndef JCS_ALPHA_EXTENSIONS
#error "libjpeg-turbo's RGBA output is needed"
#endif

#include <algorithm>

#include "platform/jpeg_bounds.h"
#include "platform/picture_header.h"
#include "platform/pixmap_decoders.h"

namespace platform {
namespace {

// libjpeg reports an error by calling error_exit, which must not return: it jumps back to
// the decode's setjmp. A warning is damaged data libjpeg goes past: the decode goes on,
// keeping the first warning's text, as libjpeg itself prints only the first.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char firstWarning[JMSG_LENGTH_MAX] = {};
    bool dataEnded = false;
    long long warningsBeforeTheEnd = 0;
    long long maxWarningsBeforeTheEnd = 0;
};

[[noreturn]] void JumpOut(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }
void StayQuiet(j_common_ptr) {}

// Past the warnings the scans' bytes allow (JpegWarningsAllowed), while they still have
// data, the decode stops, and no picture results. Once the data has ended, the rest of the
// picture is decoded from nothing, a warning at every restart still to come, and no more
// scans can start: that costs what the rest of a whole picture would, so those warnings
// are not counted.
void CountWarnings(j_common_ptr info, int level) {
    if (level >= 0) return;  // a trace, not a warning
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    if (errors->base.num_warnings++ == 0) (*errors->base.format_message)(info, errors->firstWarning);
    if (errors->base.msg_code == JWRN_JPEG_EOF) errors->dataEnded = true;
    if (!errors->dataEnded && ++errors->warningsBeforeTheEnd > errors->maxWarningsBeforeTheEnd) JumpOut(info);
}

// libjpeg's progress monitor, called before each row of blocks it reads and each call for
// rows it makes: the one place a decode can be stopped from outside between libjpeg's
// steps, and where each scan is charged as it starts (once the header has set the budget).
struct DecodeWatch {
    jpeg_progress_mgr base;
    JpegRowSink* sink;
    JpegScanBudget* scans = nullptr;
    // Read after libjpeg jumps out of the decode.
    volatile bool stopped = false;
};

void WatchDecode(j_common_ptr common) {
    auto* watch = reinterpret_cast<DecodeWatch*>(common->progress);
    watch->stopped = watch->sink->StopRequested();
    if (watch->stopped) JumpOut(common);
    if (watch->scans && !watch->scans->Admits(*reinterpret_cast<j_decompress_ptr>(common))) JumpOut(common);
}

// libjpeg holds a multi-scan picture's coefficients whole, two bytes each: a progressive
// CMYK picture of the pixel limit's size without subsampled inks, as print work writes
// them, takes 1 GiB of them. A frame must fill its blocks with bytes to come near this
// (see BytesCanFill). The cap leaves room for those coefficients, padded out to whole
// MCUs, and libjpeg's smaller pools; past it the decode fails cleanly, as libjpeg has no
// store to spill to.
constexpr long long kMaxCoefficientBytes = 4 * TPixmap::kMaxPixels / 64 * static_cast<long long>(sizeof(JBLOCK));
constexpr long kMaxDecodeMemory = static_cast<long>(kMaxCoefficientBytes) + 64L * 1024 * 1024;

// What libjpeg holds of a picture while it decodes it: a multi-scan picture's coefficients,
// every component's blocks padded to whole MCUs; a single scan is decoded a few rows at a
// time.
std::size_t HeldCoefficientBytes(jpeg_decompress_struct& info) {
    if (!jpeg_has_multiple_scans(&info)) return 0;
    const auto padded = [](JDIMENSION blocks, int factor) {
        const auto mcu = static_cast<std::size_t>(factor);
        return (blocks + mcu - 1) / mcu * mcu;
    };
    std::size_t blocks = 0;
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info& component = info.comp_info[c];
        blocks += padded(component.width_in_blocks, component.h_samp_factor) *
                  padded(component.height_in_blocks, component.v_samp_factor);
    }
    return blocks * sizeof(JBLOCK);
}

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

// The colours libjpeg-turbo converts to RGB itself.
bool ConvertsToRgb(J_COLOR_SPACE space) { return space == JCS_GRAYSCALE || space == JCS_YCbCr || space == JCS_RGB; }

// Inks, which libjpeg gives as CMYK and leaves to the caller to show.
bool HoldsInks(J_COLOR_SPACE space) { return space == JCS_CMYK || space == JCS_YCCK; }

// Inks shown as the image library shows them: cyan, magenta and yellow each scaled by
// black, the values as Adobe's tools store them (inverted, 255 for no ink).
void InksToRgb(const JSAMPLE* inks, JSAMPLE* rgb, JDIMENSION width, int bytes) {
    for (JDIMENSION x = 0; x < width; ++x, inks += 4, rgb += bytes) {
        const unsigned black = inks[3];
        for (int c = 0; c < 3; ++c) rgb[c] = static_cast<JSAMPLE>(inks[c] * black / 255);
        if (bytes == 4) rgb[3] = 255;
    }
}

// How a decode is made: the pixels it gives, whether it decodes as the image library
// does by default (the fast integer transform, colours from the nearest samples), so a
// picture looks the same whichever of the two decoded it, and whether it makes no pixels
// at all, only reading the scans to know the bounds hold.
struct Output {
    J_COLOR_SPACE space;
    int bytes;
    bool likeTheImageLibrary;
    bool scansOnly = false;
};
constexpr Output kRgb{JCS_RGB, 3, false};
constexpr Output kRgbLikeTheImageLibrary{JCS_RGB, 3, true};
constexpr Output kRgbaLikeTheImageLibrary{JCS_EXT_RGBA, 4, true};
constexpr Output kScansOnly{JCS_UNKNOWN, 0, false, true};

// Reads every scan of a picture, and no more: the budgets are then known to hold for
// whoever decodes its pixels. Multi-scan input is read whole
// by jpeg_start_decompress; a single scan costs no more than its bytes.
JpegDecode ReadScansOnly(jpeg_decompress_struct& info) {
    info.out_color_space = info.jpeg_color_space;
    jpeg_start_decompress(&info);
    return JpegDecode::Unsupported;
}

// The rows libjpeg writes, and for inks the row they are shown in, from libjpeg's pool:
// the decode's frame holds nothing with a destructor (see DecodeRows).
struct RowSpace {
    JSAMPROW decoded;
    JSAMPROW shown;
};

// libjpeg-turbo writes a row that starts on a 16-byte boundary with stores that pass the
// cache by, and the sink reads each row at once: so the rows start just off one.
RowSpace AllocateRows(jpeg_decompress_struct& info, int shownBytes) {
    const JDIMENSION decodedBytes = info.output_width * static_cast<JDIMENSION>(info.output_components);
    const JDIMENSION shown = HoldsInks(info.jpeg_color_space) ? info.output_width * static_cast<JDIMENSION>(shownBytes) : 0;
    JSAMPARRAY rows = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                std::max(decodedBytes, shown) + 16, shown ? 2 : 1);
    return {rows[0] + 4, shown ? rows[1] + 4 : rows[0] + 4};
}

// Decodes to rows handed to the sink. libjpeg reports errors by jumping back to the
// setjmp below, past every frame in between: so this frame holds nothing with a
// destructor, the rows it reads into are libjpeg's own, and the sink is only called
// between libjpeg's calls.
JpegDecode DecodeRows(PixmapBytes bytes, int coverWidth, int coverHeight, Output output, JpegRowSink& sink) {
    // Every JPEG starts with the start-of-image marker; without it libjpeg is not asked.
    if (bytes.size() < 3 || bytes[0] != 0xFF || bytes[1] != 0xD8 || bytes[2] != 0xFF) return JpegDecode::Refused;
    jpeg_decompress_struct info;
    ErrorManager errors;
    DecodeWatch watch{{}, &sink};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JumpOut;
    errors.base.output_message = StayQuiet;
    errors.base.emit_message = CountWarnings;
    // Only the scans' bytes hold blocks, and they are the same on every road, whatever
    // metadata or comments pad the file.
    const std::size_t scanBytes = JpegScanDataBytes(bytes);
    errors.maxWarningsBeforeTheEnd = JpegWarningsAllowed(scanBytes);
    watch.base.progress_monitor = WatchDecode;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return watch.stopped ? JpegDecode::Stopped : JpegDecode::Refused;
    }
    jpeg_create_decompress(&info);
    info.progress = &watch.base;
    info.mem->max_memory_to_use = kMaxDecodeMemory;
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return JpegDecode::Refused;
    }
    // The picture's own size is known from the header. libjpeg holds a progressive
    // picture's coefficients at that size whatever the scale, so it is checked first.
    if (!TPixmap::FitsLimits(info.image_width, info.image_height) || !JpegBytesCanFill(info, scanBytes)) {
        jpeg_destroy_decompress(&info);
        return JpegDecode::Refused;
    }
    JpegScanBudget scans(info, scanBytes);
    watch.scans = &scans;
    sink.Holds(HeldCoefficientBytes(info));
    if (sink.StopRequested()) {
        jpeg_destroy_decompress(&info);
        return JpegDecode::Stopped;
    }
    if (output.scansOnly || !(ConvertsToRgb(info.jpeg_color_space) || HoldsInks(info.jpeg_color_space))) {
        const JpegDecode read = ReadScansOnly(info);
        jpeg_destroy_decompress(&info);
        return read;
    }
    ChooseScale(info, coverWidth, coverHeight);
    const bool inks = HoldsInks(info.jpeg_color_space);
    info.out_color_space = inks ? JCS_CMYK : output.space;
    if (output.likeTheImageLibrary) {
        info.dct_method = JDCT_IFAST;
        info.do_fancy_upsampling = FALSE;
    }
    jpeg_calc_output_dimensions(&info);
    // The sink sees the size before libjpeg allocates for it, and may refuse it.
    if (info.output_components != (inks ? 4 : output.bytes) ||
        !sink.Begin(static_cast<int>(info.output_width), static_cast<int>(info.output_height))) {
        jpeg_destroy_decompress(&info);
        return JpegDecode::Unsupported;
    }
    jpeg_start_decompress(&info);
    const RowSpace rows = AllocateRows(info, output.bytes);
    while (info.output_scanline < info.output_height) {
        JSAMPROW decoded = rows.decoded;
        jpeg_read_scanlines(&info, &decoded, 1);
        if (inks) InksToRgb(rows.decoded, rows.shown, info.output_width, output.bytes);
        sink.Row(rows.shown);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (errors.base.num_warnings == 0) return JpegDecode::Decoded;
    sink.Damaged(errors.firstWarning);
    return JpegDecode::Damaged;
}

// Takes no rows: for a decode that makes none.
class NoRows : public JpegRowSink {
public:
    bool Begin(int, int) override { return false; }
    void Row(const std::uint8_t*) override {}
};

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
    const JpegDecode decoded = DecodeRows(bytes, TPixmap::kMaxSide, TPixmap::kMaxSide, kRgb, sink);
    return decoded == JpegDecode::Decoded || decoded == JpegDecode::Damaged ? sink.Take() : nullptr;
}

JpegPicture DecodeJpegLikeTheImageLibrary(PixmapBytes bytes) {
    PixmapSink sink;
    const JpegDecode decoded = DecodeRows(bytes, TPixmap::kMaxSide, TPixmap::kMaxSide, kRgbLikeTheImageLibrary, sink);
    const bool made = decoded == JpegDecode::Decoded || decoded == JpegDecode::Damaged;
    return {decoded, made ? sink.Take() : nullptr};
}

bool JpegKeepsToBounds(PixmapBytes bytes) {
    NoRows none;
    return DecodeRows(bytes, TPixmap::kMaxSide, TPixmap::kMaxSide, kScansOnly, none) != JpegDecode::Refused;
}

JpegDecode DecodeJpegCovering(PixmapBytes bytes, int coverWidth, int coverHeight, JpegRowSink& sink) {
    return DecodeRows(bytes, coverWidth, coverHeight, kRgbaLikeTheImageLibrary, sink);
}

}  // namespace platform
