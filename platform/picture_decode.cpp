#include "platform/picture_decode.h"

#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/freeimage_alpha.h"
#include "platform/freeimage_picture.h"
#include "platform/picture_header.h"
#include "platform/picture_orientation.h"
#include "platform/picture_resample.h"
#include "platform/pixmap_decoders.h"
#include "platform/system.h"

namespace platform {
namespace {

// The image library reads a JPEG size hint from the top half of its load flags.
constexpr std::int64_t kMaxJpegSizeHint = 0x7FFF;

// The image library reports through one process-wide callback without a context, so the
// decode in hand on this thread is found through these: its lines gather the messages,
// and a message that is no warning fails the library's decode being watched. A message
// from outside a decode goes to standard output as it comes.
thread_local std::vector<std::string>* decodeMessages = nullptr;
thread_local bool* decodeFailed = nullptr;

std::string LibraryLine(std::string_view message) { return "FreeImage: " + std::string(message); }

void PrintLibraryMessage(FREE_IMAGE_FORMAT, const char* message) {
    const std::string_view text = message ? message : "";
    std::string line = LibraryLine(text);
    if (decodeMessages)
        decodeMessages->push_back(std::move(line));
    else
        platform::Print(line);
    if (decodeFailed && text.find("Warning:") == std::string_view::npos) *decodeFailed = true;
}

// The library's plugin table is built once, before any thread decodes; after that the
// library reads it only. (The shared library builds it when loaded as well; a second
// call only counts.) Each load then has its own memory stream and its own decoder state,
// so decodes on several threads do not meet.
void PrepareImageLibrary() {
    static std::once_flag prepared;
    std::call_once(prepared, [] {
        FreeImage_Initialise(FALSE);
        FreeImage_SetOutputMessage(PrintLibraryMessage);
    });
}

// Gathers this thread's library messages into the decode's for its lifetime.
class MessageCollector {
public:
    explicit MessageCollector(std::vector<std::string>& messages) : outer_(decodeMessages) {
        PrepareImageLibrary();
        decodeMessages = &messages;
    }
    ~MessageCollector() { decodeMessages = outer_; }
    MessageCollector(const MessageCollector&) = delete;
    MessageCollector& operator=(const MessageCollector&) = delete;

private:
    std::vector<std::string>* outer_;
};

// Watches the library's messages for the time of one decode.
class DecodeWatch {
public:
    DecodeWatch() : outer_(decodeFailed) { decodeFailed = &failed_; }
    ~DecodeWatch() { decodeFailed = outer_; }
    DecodeWatch(const DecodeWatch&) = delete;
    DecodeWatch& operator=(const DecodeWatch&) = delete;
    bool Failed() const { return failed_; }

private:
    bool failed_ = false;
    bool* outer_;
};

struct MemoryCloser {
    void operator()(FIMEMORY* memory) const { FreeImage_CloseMemory(memory); }
};
using FreeImageMemory = std::unique_ptr<FIMEMORY, MemoryCloser>;

// Enough of a file's start to hold the header of any picture but a JPEG with long
// metadata before its frame.
constexpr std::size_t kHeaderBytes = 64 * 1024;

// The four formats the show decodes. Whatever else the image library could read is
// refused: its other decoders allocate sizes no header check has seen.
FREE_IMAGE_FORMAT LibraryFormat(platform::PictureFormat format) {
    switch (format) {
        case platform::PictureFormat::Jpeg: return FIF_JPEG;
        case platform::PictureFormat::Png: return FIF_PNG;
        case platform::PictureFormat::Gif: return FIF_GIF;
        case platform::PictureFormat::Bmp: return FIF_BMP;
        case platform::PictureFormat::Unknown: break;
    }
    return FIF_UNKNOWN;
}

// A file's header, read from the file's start so that no more of a file than that is
// read before it is known to be a picture of a size that can be shown.
struct HeaderRead {
    platform::PictureHeader header;
    std::optional<std::vector<std::uint8_t>> bytes;  // the whole file, when read on the way
};

std::optional<HeaderRead> ReadHeader(const std::string& path) {
    std::optional<std::vector<std::uint8_t>> start = platform::ReadFileStart(path, kHeaderBytes);
    if (!start) return std::nullopt;
    HeaderRead read{platform::ReadPictureHeader(*start), std::nullopt};
    if (start->size() < kHeaderBytes) {
        read.bytes = std::move(start);
    } else if (read.header.format != platform::PictureFormat::Unknown && !read.header.size) {
        // A picture's markers may run on past the start: the frame is looked for in the
        // whole file.
        read.bytes = platform::ReadFileBytes(path);
        if (!read.bytes) return std::nullopt;
        read.header = platform::ReadPictureHeader(*read.bytes);
    }
    return read;
}

// The file's bytes, in the format its header showed.
struct PictureFile {
    std::vector<std::uint8_t> bytes;
    FREE_IMAGE_FORMAT format = FIF_UNKNOWN;
};

std::optional<PictureFile> OpenPictureFile(const std::string& path, HeaderRead read) {
    std::optional<std::vector<std::uint8_t>> bytes = std::move(read.bytes);
    if (!bytes) {
        bytes = platform::ReadFileBytes(path);
        // The file may have changed since its start was read: the picture checked must be
        // the picture decoded.
        if (bytes) {
            const platform::PictureHeader now = platform::ReadPictureHeader(*bytes);
            if (now.format != read.header.format || now.size != read.header.size) return std::nullopt;
        }
    }
    if (!bytes || bytes->empty() || bytes->size() > std::numeric_limits<DWORD>::max()) return std::nullopt;
    // The library allocates the claimed picture before it reads a pixel.
    if (!platform::BytesCanFillClaim(*bytes)) {
        bytes = platform::BmpOfHeldRows(*bytes);
        if (!bytes) return std::nullopt;
    }
    PictureFile file{std::move(*bytes), LibraryFormat(read.header.format)};
    if (file.format == FIF_UNKNOWN) return std::nullopt;
    return file;
}

// The load flags that let a JPEG decoder produce the picture at the smallest scale whose
// sides still cover the planned ones: the decoder divides both sides by the largest of
// 2, 4 and 8 that keeps the longer side at least the hint. 0 (a full decode) elsewhere.
int SizeHintFlags(FREE_IMAGE_FORMAT format, const platform::PictureSize& claimed, TextureSides sides) {
    if (format != FIF_JPEG || claimed.width <= 0 || claimed.height <= 0) return 0;
    const double share = std::max(static_cast<double>(sides.width) / static_cast<double>(claimed.width),
                                  static_cast<double>(sides.height) / static_cast<double>(claimed.height));
    const std::int64_t longer = std::max(claimed.width, claimed.height);
    const auto hint = static_cast<std::int64_t>(std::ceil(static_cast<double>(longer) * share));
    if (hint >= longer || hint > kMaxJpegSizeHint) return 0;
    return static_cast<int>(hint << 16);
}

// The image types a PNG, GIF or BMP decodes to are read row by row as they are; any other
// is brought to 8 bits a channel whole first.
FreeImagePicture ToStandardType(FreeImagePicture picture) {
    switch (FreeImage_GetImageType(picture.get())) {
        case FIT_BITMAP:
        case FIT_UINT16:
        case FIT_RGB16:
        case FIT_RGBA16: return picture;
        default: return FreeImagePicture(FreeImage_ConvertToStandardType(picture.get(), TRUE));
    }
}

// Each row is brought to true colour as the resampler takes it, so a paletted or deep
// picture is held once, at its own depth (a 1-bit picture at an eighth of a byte a pixel).
// Nothing when stop is requested on the way.
std::shared_ptr<platform::TPixmap> ResampleLibraryPicture(FIBITMAP* picture, FREE_IMAGE_FORMAT format, TextureSides sides,
                                                          const std::stop_token& stop) {
    platform::TrueColourRows rows(picture, platform::FormatHasAlpha(picture, format));
    if (rows.Bytes() == 0) return nullptr;
    PictureResampler resampler(rows.Width(), rows.Height(), ChannelOrder{rows.Bytes(), FI_RGBA_RED == 2}, sides.width,
                               sides.height);
    for (int y = 0; y < rows.Height(); ++y) {
        if (stop.stop_requested()) return nullptr;
        resampler.AddRow(rows.Row(y));
    }
    return resampler.Result();
}

// SDL's surface is brought to true colour a row at a time as the resampler takes it, so the
// picture is held once, at the depth SDL read it to. Nothing when stop is requested on the way.
std::shared_ptr<platform::TPixmap> ResampleBmpRows(platform::BmpRows& rows, TextureSides sides, const std::stop_token& stop) {
    PictureResampler resampler(rows.Width(), rows.Height(), ChannelOrder{rows.HasAlpha() ? 4 : 3, false}, sides.width,
                               sides.height);
    if (!resampler.Ready()) return nullptr;
    for (int y = 0; y < rows.Height(); ++y) {
        if (stop.stop_requested()) return nullptr;
        const std::uint8_t* row = rows.Row(y);
        if (!row) return nullptr;
        resampler.AddRow(row);
    }
    return resampler.Result();
}

// A picture of those sides at four bytes a pixel, as the resampler's texture is.
std::size_t RgbaBytes(TextureSides sides) {
    return static_cast<std::size_t>(sides.width) * static_cast<std::size_t>(sides.height) * 4;
}

// What the image library's GIF decoder holds besides the picture: the strings of its code
// table, whole, up to 21 MB for a flat picture (4 MB for the smallest).
constexpr std::size_t kGifCodeTableBytes = std::size_t{24} << 20;

// The bytes a pixel of a PNG takes in the picture the image library makes of it: a 16-bit
// one keeps its depth (grey 2, RGB 6, grey and alpha 8, RGBA 8), and a grey or RGB one
// with a transparency chunk gains alpha (8); any other takes four at most. Counted at the
// most for a PNG whose header cannot be read.
std::size_t LibraryPngPixelBytes(const std::optional<platform::PngLayout>& layout) {
    constexpr std::size_t kMost = 8;
    if (!layout) return kMost;
    if (layout->bitDepth != 16) return 4;
    switch (layout->colourType) {
        case 0: return layout->transparency ? kMost : 2;
        case 2: return layout->transparency ? kMost : 6;
        default: return kMost;
    }
}

// What the image library holds of a picture while it decodes it, as measured on the
// library: the picture at the depth it makes for the file (see LibraryPngPixelBytes; a GIF
// one byte a pixel, a BMP up to four, as SDL's reader does for the BMPs the library
// refuses), counted as four bytes a pixel at least, and a GIF decoder's code table. The
// library makes no image type of a PNG, GIF or BMP that ToStandardType would convert
// whole.
std::size_t LibraryPictureBytes(const PictureFile& file, TextureSides stored) {
    const std::size_t pixels = static_cast<std::size_t>(stored.width) * static_cast<std::size_t>(stored.height);
    switch (file.format) {
        case FIF_PNG: return pixels * std::max<std::size_t>(4, LibraryPngPixelBytes(platform::PeekPngLayout(file.bytes)));
        case FIF_GIF: return pixels * 4 + kGifCodeTableBytes;
        default: return pixels * 4;
    }
}

// What the image library's decode holds: the whole picture and the texture it is resampled
// to.
platform::DecodeBudget::Reservation ReserveLibraryDecode(platform::DecodeBudget* budget, const PictureFile& file,
                                                         TextureSides stored, TextureSides texture,
                                                         const std::stop_token& stop) {
    if (!budget) return {};
    return budget->Reserve(LibraryPictureBytes(file, stored) + RgbaBytes(texture), stop);
}

// A JPEG goes straight from libjpeg's rows, decoded at the smallest scale that still
// covers the texture, into the resampler: no full-size picture, no second pass. A stop
// request ends its wait for the budget and its decode at libjpeg's next step.
class JpegToTexture : public platform::JpegRowSink {
public:
    JpegToTexture(TextureSides sides, platform::DecodeBudget* budget, std::stop_token stop)
        : sides_(sides), budget_(budget), stop_(std::move(stop)) {}
    void Holds(std::size_t bytes) override {
        if (budget_) held_ = budget_->Reserve(bytes + RgbaBytes(sides_), stop_);
    }
    bool StopRequested() override { return stop_.stop_requested(); }
    bool Begin(int width, int height) override {
        resampler_.emplace(width, height, ChannelOrder{4, false}, sides_.width, sides_.height);
        return resampler_->Ready();
    }
    void Row(const std::uint8_t* rgba) override { resampler_->AddRow(rgba); }
    void Damaged(const char* warning) override { warning_ = warning; }
    std::shared_ptr<platform::TPixmap> Result() { return resampler_ ? resampler_->Result() : nullptr; }
    const std::string& Warning() const { return warning_; }

private:
    TextureSides sides_;
    platform::DecodeBudget* budget_;
    std::stop_token stop_;
    platform::DecodeBudget::Reservation held_;
    std::optional<PictureResampler> resampler_;
    std::string warning_;
};

// libjpeg's verdict on a JPEG, with the texture when it decoded the file, damaged or not,
// and the warning on its damage.
struct ScaledJpeg {
    platform::JpegDecode outcome = platform::JpegDecode::Unsupported;
    std::shared_ptr<platform::TPixmap> pixels;
    std::string warning;
};

// Through libjpeg when the file is a JPEG. What it refuses no decoder gets; a picture in
// colours it does not know the library's decoder, with its messages, has the last word on.
ScaledJpeg DecodeJpegScaled(const PictureFile& file, TextureSides sides, platform::DecodeBudget* budget,
                            const std::stop_token& stop) {
    if (file.format != FIF_JPEG) return {};
    JpegToTexture sink(sides, budget, stop);
    const platform::JpegDecode outcome = platform::DecodeJpegCovering(file.bytes, sides.width, sides.height, sink);
    const bool made = outcome == platform::JpegDecode::Decoded || outcome == platform::JpegDecode::Damaged;
    return {outcome, made ? sink.Result() : nullptr, sink.Warning()};
}

// The whole picture as the library decodes it or, for a BMP whose header it does not know
// (the newer info headers) or whose packing it refuses, as the platform's BMP reader holds
// it (and with it SDL's lock, until the picture is resampled).
struct WholePicture {
    FreeImagePicture picture;
    std::unique_ptr<platform::BmpRows> bmp;
    TextureSides size;
};

// The library's decode of the file. Its JPEG reader parses Exif and the like trusting
// the counts in it, and reads out of bounds on a damaged segment: it is handed the
// pictures alone (the orientation has been read already).
FreeImagePicture LibraryDecode(const PictureFile& file, int flags) {
    const bool jpeg = file.format == FIF_JPEG;
    const std::vector<std::uint8_t> pixelsOnly = jpeg ? platform::WithoutJpegMetadata(file.bytes) : std::vector<std::uint8_t>{};
    const std::vector<std::uint8_t>& bytes = jpeg ? pixelsOnly : file.bytes;
    // The library only reads this memory; its interface is not const-correct.
    const FreeImageMemory memory(FreeImage_OpenMemory(const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size())));
    if (!memory) return nullptr;
    DecodeWatch watch;
    FreeImagePicture picture(FreeImage_LoadFromMemory(file.format, memory.get(), flags));
    // libjpeg's warnings, on damaged data it went past, come without the word; an error
    // of its leaves the library no picture to give.
    return watch.Failed() && !jpeg ? nullptr : std::move(picture);
}

std::optional<WholePicture> DecodeWhole(const PictureFile& file, int flags) {
    WholePicture whole;
    whole.picture = LibraryDecode(file, flags);
    if (whole.picture) {
        whole.size = {static_cast<std::int32_t>(FreeImage_GetWidth(whole.picture.get())),
                      static_cast<std::int32_t>(FreeImage_GetHeight(whole.picture.get()))};
    } else if (file.format == FIF_BMP && (whole.bmp = platform::BmpRows::Read(file.bytes))) {
        whole.size = {whole.bmp->Width(), whole.bmp->Height()};
    }
    if (whole.size.width <= 0 || whole.size.height <= 0) return std::nullopt;
    return whole;
}

std::shared_ptr<platform::TPixmap> Resample(WholePicture whole, FREE_IMAGE_FORMAT format, TextureSides sides,
                                            const std::stop_token& stop) {
    if (whole.bmp) return ResampleBmpRows(*whole.bmp, sides, stop);
    const FreeImagePicture picture = ToStandardType(std::move(whole.picture));
    return picture ? ResampleLibraryPicture(picture.get(), format, sides, stop) : nullptr;
}

// Sides as the orientation shows them, or, given shown sides, as the picture stores them.
TextureSides Turned(TextureSides sides, int orientation) {
    return TurnsSideways(orientation) ? TextureSides{sides.height, sides.width} : sides;
}

}  // namespace

FittedPicture DecodePictureToFit(const std::string& path, const FitSides& fit, DecodeBudget* budget,
                                 std::stop_token stop) {
    FittedPicture decoded;
    MessageCollector collector(decoded.messages);
    const auto ended = [&](FittedPicture::Outcome outcome) {
        decoded.outcome = outcome;
        return std::move(decoded);
    };
    const auto failed = [&] { return ended(FittedPicture::Outcome::Unreadable); };
    std::optional<HeaderRead> read = ReadHeader(path);
    if (!read || !read->header.size) return failed();
    const platform::PictureSize claimed = *read->header.size;
    if (claimed.width <= 0 || claimed.height <= 0) return failed();
    if (!platform::TPixmap::FitsLimits(claimed.width, claimed.height)) {
        decoded.outcome = FittedPicture::Outcome::TooLarge;
        decoded.width = static_cast<std::int32_t>(claimed.width);
        decoded.height = static_cast<std::int32_t>(claimed.height);
        return decoded;
    }
    const int orientation = read->header.orientation;
    std::optional<PictureFile> file = OpenPictureFile(path, std::move(*read));
    if (!file) return failed();
    // The picture is planned the way it is shown, decoded and resampled the way it is
    // stored, and turned last, when it is as small as it will be.
    const TextureSides stored{static_cast<std::int32_t>(claimed.width), static_cast<std::int32_t>(claimed.height)};
    const auto keep = [&](TextureSides raw, std::shared_ptr<platform::TPixmap> buffer) {
        decoded.outcome = FittedPicture::Outcome::Fitted;
        decoded.width = raw.width;
        decoded.height = raw.height;
        decoded.pixels = TurnUpright(std::move(buffer), orientation);
        return std::move(decoded);
    };
    // The header's size stands for the picture's own when it is decoded smaller.
    const TextureSides raw = Turned(stored, orientation);
    const TextureSides planned = Turned(fit(raw.width, raw.height), orientation);
    ScaledJpeg jpeg = DecodeJpegScaled(*file, planned, budget, stop);
    // A damaged JPEG shows, and libjpeg's warning comes in the line the image library's
    // decode of it gave.
    if (!jpeg.warning.empty()) decoded.messages.push_back(LibraryLine(jpeg.warning));
    if (jpeg.outcome == platform::JpegDecode::Decoded || jpeg.outcome == platform::JpegDecode::Damaged)
        return keep(raw, std::move(jpeg.pixels));
    if (jpeg.outcome == platform::JpegDecode::Stopped) return ended(FittedPicture::Outcome::Stopped);
    if (jpeg.outcome == platform::JpegDecode::Refused) return failed();

    const int flags = SizeHintFlags(file->format, claimed, planned);
    const platform::DecodeBudget::Reservation held = ReserveLibraryDecode(budget, *file, stored, planned, stop);
    if (stop.stop_requested()) return ended(FittedPicture::Outcome::Stopped);
    std::optional<WholePicture> whole = DecodeWhole(*file, flags);
    const FREE_IMAGE_FORMAT format = file->format;
    file.reset();  // the file's bytes go before the picture is scaled
    if (!whole) return failed();
    const TextureSides shown = flags == 0 ? Turned(whole->size, orientation) : raw;
    const TextureSides sides = Turned(fit(shown.width, shown.height), orientation);
    std::shared_ptr<platform::TPixmap> pixels = Resample(std::move(*whole), format, sides, stop);
    if (stop.stop_requested()) return ended(FittedPicture::Outcome::Stopped);
    return keep(shown, std::move(pixels));
}

}  // namespace platform
