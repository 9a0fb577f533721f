#include "platform/picture_header.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace platform {
namespace {

// Little-endian reads, each checked against the end of the bytes.
class Fields {
public:
    explicit Fields(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool Has(std::size_t at, std::size_t count) const { return at <= bytes_.size() && count <= bytes_.size() - at; }
    std::uint32_t U8(std::size_t at) const { return Has(at, 1) ? bytes_[at] : 0; }
    std::uint32_t U16(std::size_t at) const { return U8(at) | (U8(at + 1) << 8); }
    std::uint32_t U32(std::size_t at) const { return U16(at) | (U16(at + 2) << 16); }
    // Big-endian, as JPEG and PNG store their numbers.
    std::uint32_t B16(std::size_t at) const { return (U8(at) << 8) | U8(at + 1); }
    std::uint32_t B32(std::size_t at) const { return (B16(at) << 16) | B16(at + 2); }

private:
    std::span<const std::uint8_t> bytes_;
};

bool StartsWith(std::span<const std::uint8_t> bytes, std::string_view magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin(), [](char m, std::uint8_t b) {
               return static_cast<std::uint8_t>(m) == b;
           });
}

// Skips a run of GIF sub-blocks (a size byte, then that many bytes, up to a size of 0);
// the position after it, or nothing when the bytes end first.
std::optional<std::size_t> SkipSubBlocks(const Fields& f, std::size_t at) {
    for (;;) {
        if (!f.Has(at, 1)) return std::nullopt;
        const std::size_t size = f.U8(at++);
        if (size == 0) return at;
        at += size;
    }
}

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1A\n", 8};
constexpr std::string_view kExifStart{"Exif\0\0", 6};
constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kTiffShort = 3;

// The Orientation entry (1-8) of an Exif segment's first directory; 1 when there is none
// or it is damaged.
int ExifOrientation(std::span<const std::uint8_t> segment) {
    if (!StartsWith(segment, kExifStart)) return 1;
    const std::span<const std::uint8_t> tiff = segment.subspan(kExifStart.size());
    const Fields f(tiff);
    if (!f.Has(0, 8)) return 1;
    const bool bigEndian = StartsWith(tiff, "MM");
    if (!bigEndian && !StartsWith(tiff, "II")) return 1;
    const auto u16 = [&](std::size_t at) { return bigEndian ? f.B16(at) : f.U16(at); };
    const auto u32 = [&](std::size_t at) { return bigEndian ? f.B32(at) : f.U32(at); };
    if (u16(2) != 42) return 1;
    const std::size_t directory = u32(4);
    if (!f.Has(directory, 2)) return 1;
    const std::size_t entries = u16(directory);
    for (std::size_t i = 0; i < entries; ++i) {
        const std::size_t entry = directory + 2 + i * 12;
        if (!f.Has(entry, 12)) return 1;
        if (u16(entry) != kOrientationTag) continue;
        const std::uint32_t value = u16(entry + 8);  // a short sits first in the value field
        return u16(entry + 2) == kTiffShort && value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
    }
    return 1;
}

// The start-of-frame markers of every coding process (C4, C8 and CC are others).
bool IsFrameMarker(std::uint32_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool IsRestart(std::uint32_t marker) { return marker >= 0xD0 && marker <= 0xD7; }

// Markers that stand alone, without a length: the restarts, the image start, TEM.
bool HasNoLength(std::uint32_t marker) { return marker == 0xD8 || marker == 0x01 || IsRestart(marker); }

// The next marker that starts a segment, from `at` on: bytes between segments and fill
// bytes are passed over, as libjpeg passes them (with a warning), and so are the markers
// that stand alone. `at` is left after the marker's code; nothing when the bytes end.
std::optional<std::uint32_t> NextSegmentMarker(std::span<const std::uint8_t> bytes, std::size_t& at) {
    for (;;) {
        while (at < bytes.size() && bytes[at] != 0xFF) ++at;
        while (at < bytes.size() && bytes[at] == 0xFF) ++at;
        if (at >= bytes.size()) return std::nullopt;
        const std::uint32_t marker = bytes[at++];
        if (marker != 0x00 && !HasNoLength(marker)) return marker;
    }
}

// Where a scan's entropy-coded data, starting at `at`, ends: at the first marker other
// than a restart, which the data holds, as it holds 0xFF bytes stuffed with a zero.
std::size_t EndOfScanData(std::span<const std::uint8_t> bytes, std::size_t at) {
    for (;;) {
        at = static_cast<std::size_t>(std::find(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end(), 0xFF) -
                                      bytes.begin());
        std::size_t code = at;
        while (code < bytes.size() && bytes[code] == 0xFF) ++code;
        if (code >= bytes.size()) return bytes.size();
        if (bytes[code] != 0x00 && !IsRestart(bytes[code])) return at;
        at = code + 1;
    }
}

// The first image of a GIF: where its descriptor starts, or nothing when the bytes end or
// go wrong before it.
std::optional<std::size_t> FirstGifImage(const Fields& f) {
    const std::uint32_t screenFlags = f.U8(10);
    std::size_t at = 13;
    if (screenFlags & 0x80) at += 3u << ((screenFlags & 7) + 1);  // the global colour table
    for (;;) {
        if (!f.Has(at, 1)) return std::nullopt;
        const std::uint32_t block = f.U8(at);
        if (block == 0x2C) return f.Has(at, 10) ? std::optional<std::size_t>(at) : std::nullopt;
        if (block != 0x21) return std::nullopt;  // the trailer, or no GIF block at all
        const std::optional<std::size_t> next = SkipSubBlocks(f, at + 2);
        if (!next) return std::nullopt;
        at = *next;
    }
}

// Deflate's best: a match of 258 bytes coded in two bits of one-code trees.
constexpr double kMaxInflation = 1032;
// LZW's best: each code of up to 12 bits gives at most the 4096 pixels its table holds.
constexpr double kMaxGifPixelsPerByte = 8.0 * 4096 / 12;

// The bits of one pixel as a PNG stores it; 0 for a colour type there is none of.
std::uint32_t PngBitsPerPixel(std::uint32_t depth, std::uint32_t colourType) {
    switch (colourType) {
        case 0:
        case 3: return depth;
        case 2: return 3 * depth;
        case 4: return 2 * depth;
        case 6: return 4 * depth;
        default: return 0;
    }
}

// A PNG's image data, over every chunk that lies in the bytes: a cut chunk counts as far
// as it goes.
double PngImageDataBytes(std::span<const std::uint8_t> bytes) {
    const Fields f(bytes);
    double total = 0;
    for (std::size_t at = 8; f.Has(at, 8);) {
        const std::size_t length = f.B32(at);
        const std::string_view type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        if (type == "IDAT") total += static_cast<double>(std::min(length, bytes.size() - (at + 8)));
        if (type == "IEND") break;
        at += 12 + length;
    }
    return total;
}

bool PngCanFillClaim(std::span<const std::uint8_t> bytes) {
    const Fields f(bytes);
    if (!f.Has(0, 29) || !StartsWith(bytes.subspan(12), "IHDR")) return true;
    const double width = f.B32(16), height = f.B32(20);
    const double bits = PngBitsPerPixel(f.U8(24), f.U8(25));
    // Rows of a picture not interlaced start with a filter byte; an interlaced one holds at
    // least its pixels' bits, whatever its passes add.
    const bool interlaced = f.U8(28) != 0;
    const double inflated = interlaced ? std::floor(width * height * bits / 8)
                                       : height * (1 + std::ceil(width * bits / 8));
    return inflated <= kMaxInflation * PngImageDataBytes(bytes) + kMaxInflation;
}

bool GifCanFillClaim(std::span<const std::uint8_t> bytes) {
    const Fields f(bytes);
    const std::optional<std::size_t> image = FirstGifImage(f);
    if (!image) return true;
    const double pixels = static_cast<double>(f.U16(*image + 5)) * f.U16(*image + 7);
    const std::uint32_t imageFlags = f.U8(*image + 9);
    std::size_t at = *image + 10 + 1;  // past the descriptor and the codes' first size
    if (imageFlags & 0x80) at += 3u << ((imageFlags & 7) + 1);  // the local colour table
    double codeBytes = 0;
    while (f.Has(at, 1) && f.U8(at) != 0) {
        const std::size_t size = f.U8(at++);
        codeBytes += static_cast<double>(std::min(size, bytes.size() - std::min(at, bytes.size())));
        at += size;
    }
    return pixels <= kMaxGifPixelsPerByte * codeBytes + 4096;
}

// A BMP's info header, read no further than the size it gives itself: the bytes past it
// are the colour masks, the palette or the pixels, whatever they hold. The OS/2 headers of
// 16 to 64 bytes may end after any field, and readers take the fields they lack as 0 (no
// compression, no stated image size). A field the file's end cuts reads 0 too, as SDL's
// reader reads it.
class BmpInfoHeader {
public:
    static constexpr std::size_t kStart = 14;  // after the file header
    static constexpr std::size_t kImageSizeAt = 34;

    explicit BmpInfoHeader(std::span<const std::uint8_t> bytes) : f_(bytes), size_(f_.U32(kStart)) {}
    std::uint32_t Size() const { return size_; }
    std::size_t End() const { return kStart + std::size_t{size_}; }
    bool Holds(std::size_t at, std::size_t count) const { return at >= kStart && at + count <= End(); }
    // A header shorter than the oldest, the core one of 12 bytes, holds no sides.
    bool HoldsSides() const { return size_ >= kCoreSize; }
    // The core header holds its sides in 16 bits, unsigned; later ones in 32, signed,
    // where a negative height means rows run top-down.
    std::size_t HeightAt() const { return IsCore() ? 20 : 22; }
    std::size_t SideBytes() const { return IsCore() ? 2 : 4; }
    std::int64_t Width() const { return Side(18); }
    std::int64_t Height() const { return Side(HeightAt()); }
    std::uint32_t Bits() const { return Field(IsCore() ? 24 : 28, 2); }
    std::uint32_t Compression() const { return Field(30, 4); }
    std::uint32_t ImageSize() const { return Field(kImageSizeAt, 4); }

private:
    static constexpr std::uint32_t kCoreSize = 12;
    bool IsCore() const { return size_ == kCoreSize; }
    std::uint32_t Field(std::size_t at, std::size_t count) const {
        if (!Holds(at, count) || !f_.Has(at, count)) return 0;
        return count == 2 ? f_.U16(at) : f_.U32(at);
    }
    std::int64_t Side(std::size_t at) const {
        const std::uint32_t side = Field(at, SideBytes());
        return IsCore() ? std::int64_t{side} : std::int64_t{static_cast<std::int32_t>(side)};
    }

    Fields f_;
    std::uint32_t size_;
};

// Compressions whose rows are stored whole, one after another: none, and bit fields
// (which the OS/2 header of 64 bytes numbers otherwise).
bool BmpStoresRowsWhole(std::uint32_t infoSize, std::uint32_t compression) {
    if (compression == 0) return true;
    return infoSize >= 40 && infoSize != 64 && (compression == 3 || compression == 6);
}

// How a BMP stores its rows, for the packings that store them whole; nothing for other
// packings and damaged headers.
struct BmpRowLayout {
    // Readers start the rows where the file header says, or after the headers when that
    // points into them.
    std::size_t dataOffset = 0;
    std::size_t headersEnd = 0;
    std::size_t stride = 0;    // a row with its padding to four bytes
    std::size_t rowBytes = 0;  // a row without it: the last row's padding may be missing
    std::int64_t height = 0;
    // Where the last row ends, from a start; in doubles, since a claim may overflow 64 bits.
    double RowsEnd(std::size_t from) const {
        return static_cast<double>(from) + static_cast<double>(height - 1) * static_cast<double>(stride) +
               static_cast<double>(rowBytes);
    }
};

std::optional<BmpRowLayout> StoredBmpRows(std::span<const std::uint8_t> bytes) {
    const Fields f(bytes);
    if (!f.Has(0, 30)) return std::nullopt;
    const BmpInfoHeader info(bytes);
    if (!BmpStoresRowsWhole(info.Size(), info.Compression())) return std::nullopt;
    const std::optional<PictureSize> size = PeekBmpSize(bytes);
    const std::uint64_t bits = info.Bits();
    if (!size || size->width <= 0 || size->height <= 0 || bits == 0) return std::nullopt;
    const std::uint64_t rowBits = static_cast<std::uint64_t>(size->width) * bits;
    return BmpRowLayout{f.U32(10), info.End(), (rowBits + 31) / 32 * 4, (rowBits + 7) / 8, size->height};
}

// The earlier of the rows' two possible starts is counted: a claim fails only when no
// reader could find its rows in the file.
bool BmpCanFillClaim(std::span<const std::uint8_t> bytes) {
    const std::optional<BmpRowLayout> layout = StoredBmpRows(bytes);
    return !layout || layout->RowsEnd(std::min(layout->dataOffset, layout->headersEnd)) <= static_cast<double>(bytes.size());
}

}  // namespace

std::optional<std::vector<std::uint8_t>> BmpOfHeldRows(std::span<const std::uint8_t> bytes) {
    const std::optional<BmpRowLayout> layout = StoredBmpRows(bytes);
    if (!layout) return std::nullopt;
    // The later start: no row counted here is one a reader finds cut.
    const std::size_t start = std::max(layout->dataOffset, layout->headersEnd);
    if (bytes.size() < start + layout->rowBytes) return std::nullopt;
    const std::size_t held = (bytes.size() - start - layout->rowBytes) / layout->stride + 1;
    if (static_cast<std::int64_t>(held) >= layout->height) return std::nullopt;
    // The last row keeps what it has of its padding.
    const std::size_t end = std::min(start + held * layout->stride, bytes.size());
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(end));
    // Fields are written only where the headers hold them: past the info header's own size
    // lie the pixels. The copy holds the headers whole, its rows starting after them, and
    // no write goes past its end all the same.
    const auto put = [&cut](std::size_t at, std::size_t count, std::uint32_t value) {
        if (at + count > cut.size()) return;
        for (std::size_t k = 0; k < count; ++k) cut[at + k] = static_cast<std::uint8_t>(value >> (8 * k));
    };
    put(2, 4, static_cast<std::uint32_t>(cut.size()));
    // Top-down rows have a negative height. Either way the rows held are the first stored,
    // and the cut picture keeps the direction.
    const BmpInfoHeader info(bytes);
    const std::uint32_t rows = static_cast<std::uint32_t>(held);
    put(info.HeightAt(), info.SideBytes(), info.Height() < 0 ? ~rows + 1 : rows);
    if (info.ImageSize() != 0) put(BmpInfoHeader::kImageSizeAt, 4, static_cast<std::uint32_t>(held * layout->stride));
    return cut;
}

PictureFormat SniffPictureFormat(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return PictureFormat::Jpeg;
    if (StartsWith(bytes, kPngSignature)) return PictureFormat::Png;
    if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a")) return PictureFormat::Gif;
    if (StartsWith(bytes, "BM")) return PictureFormat::Bmp;
    return PictureFormat::Unknown;
}

PictureHeader ReadPictureHeader(std::span<const std::uint8_t> bytes) {
    const PictureFormat format = SniffPictureFormat(bytes);
    switch (format) {
        case PictureFormat::Jpeg: return PeekJpegHeader(bytes);
        case PictureFormat::Png: return {format, PeekPngSize(bytes), 1};
        case PictureFormat::Gif: return {format, PeekGifSize(bytes), 1};
        case PictureFormat::Bmp: return {format, PeekBmpSize(bytes), 1};
        case PictureFormat::Unknown: break;
    }
    return {};
}

PictureHeader PeekJpegHeader(std::span<const std::uint8_t> bytes) {
    PictureHeader header;
    if (SniffPictureFormat(bytes) != PictureFormat::Jpeg) return header;
    header.format = PictureFormat::Jpeg;
    const Fields f(bytes);
    bool exifSeen = false;
    std::size_t at = 2;
    for (;;) {
        const std::optional<std::uint32_t> next = NextSegmentMarker(bytes, at);
        if (!next) return header;
        const std::uint32_t marker = *next;
        // The image's end, or a scan before any frame header: no size to be had.
        if (marker == 0xD9 || marker == 0xDA || !f.Has(at, 2)) return header;
        const std::size_t length = f.B16(at);
        if (length < 2) return header;
        if (IsFrameMarker(marker)) {
            if (f.Has(at, 7)) header.size = PictureSize{f.B16(at + 5), f.B16(at + 3)};
            return header;
        }
        // The first Exif segment holds the camera's tags; later ones are ignored, as
        // decoders that read Exif ignore them.
        if (marker == 0xE1 && !exifSeen && f.Has(at, length)) {
            const std::span<const std::uint8_t> segment = bytes.subspan(at + 2, length - 2);
            exifSeen = StartsWith(segment, kExifStart);
            if (exifSeen) header.orientation = ExifOrientation(segment);
        }
        at += length;
    }
}

std::vector<std::uint8_t> WithoutJpegMetadata(std::span<const std::uint8_t> bytes) {
    if (SniffPictureFormat(bytes) != PictureFormat::Jpeg) return {bytes.begin(), bytes.end()};
    const Fields f(bytes);
    std::vector<std::uint8_t> kept;
    kept.reserve(bytes.size());
    std::size_t copied = 0;  // bytes before this are in `kept` or left out
    std::size_t at = 2;
    for (;;) {
        const std::size_t segmentStart = at;
        while (at < bytes.size() && bytes[at] != 0xFF) ++at;
        while (at < bytes.size() && bytes[at] == 0xFF) ++at;
        if (at >= bytes.size()) break;
        const std::uint32_t marker = bytes[at++];
        if (marker == 0x00 || HasNoLength(marker)) continue;
        if (marker == 0xD9 || marker == 0xDA || !f.Has(at, 2)) break;  // from the first scan on, all stays
        // libjpeg reads a length below 2 as a segment of no data and goes on after the
        // length field; the walk goes on there too, so that no later segment escapes it.
        const std::size_t length = std::max<std::size_t>(f.B16(at), 2);
        const std::size_t end = std::min(at + length, bytes.size());
        // APP1 to APP13, APP15 and comments; APP0 (JFIF) and APP14 (Adobe) stay.
        const bool metadata = (marker >= 0xE1 && marker <= 0xED) || marker == 0xEF || marker == 0xFE;
        if (metadata) {
            kept.insert(kept.end(), bytes.begin() + static_cast<std::ptrdiff_t>(copied),
                        bytes.begin() + static_cast<std::ptrdiff_t>(segmentStart));
            copied = end;
        }
        at = end;
    }
    kept.insert(kept.end(), bytes.begin() + static_cast<std::ptrdiff_t>(copied), bytes.end());
    return kept;
}

std::size_t JpegScanDataBytes(std::span<const std::uint8_t> bytes) {
    if (SniffPictureFormat(bytes) != PictureFormat::Jpeg) return 0;
    const Fields f(bytes);
    std::size_t data = 0;
    std::size_t at = 2;
    for (;;) {
        const std::optional<std::uint32_t> marker = NextSegmentMarker(bytes, at);
        if (!marker || *marker == 0xD9 || !f.Has(at, 2)) return data;
        // A length below 2 reads as a segment of no data, as libjpeg reads it.
        at = std::min(at + std::max<std::size_t>(f.B16(at), 2), bytes.size());
        if (*marker != 0xDA) continue;
        const std::size_t end = EndOfScanData(bytes, at);
        data += end - at;
        at = end;
    }
}

std::optional<PictureSize> PeekPngSize(std::span<const std::uint8_t> bytes) {
    const Fields f(bytes);
    // The signature, then the header chunk's length and type, then the sides.
    if (!StartsWith(bytes, kPngSignature) || !f.Has(0, 24) || !StartsWith(bytes.subspan(12), "IHDR")) return std::nullopt;
    return PictureSize{f.B32(16), f.B32(20)};
}

std::optional<PngLayout> PeekPngLayout(std::span<const std::uint8_t> bytes) {
    const Fields f(bytes);
    if (!StartsWith(bytes, kPngSignature) || !f.Has(0, 26) || !StartsWith(bytes.subspan(12), "IHDR")) return std::nullopt;
    PngLayout layout{static_cast<int>(f.U8(24)), static_cast<int>(f.U8(25)), false};
    // Each chunk: its length, its type, its data and a CRC.
    for (std::size_t at = 8; f.Has(at, 8) && !layout.transparency; at += 12 + std::size_t{f.B32(at)}) {
        const std::span<const std::uint8_t> type = bytes.subspan(at + 4, 4);
        if (StartsWith(type, "IDAT") || StartsWith(type, "IEND")) break;
        layout.transparency = StartsWith(type, "tRNS");
    }
    return layout;
}

std::optional<PictureSize> PeekDdsSize(std::span<const std::uint8_t> bytes) {
    const Fields f(bytes);
    // The magic, then the description's own size and flags, then its height and width.
    if (!StartsWith(bytes, "DDS ") || !f.Has(0, 20)) return std::nullopt;
    return PictureSize{f.U32(16), f.U32(12)};
}

bool TgaPixelsStartInside(std::span<const std::uint8_t> bytes) {
    const Fields f(bytes);
    constexpr std::size_t kHeaderSize = 18;
    if (!f.Has(0, kHeaderSize)) return false;
    const std::size_t idLength = f.U8(0);
    const std::size_t mapBytes = f.U8(1) == 1 ? std::size_t{f.U16(5)} * ((f.U8(7) + 7) / 8) : 0;
    constexpr std::size_t kFooterSize = 26;
    constexpr std::string_view kFooterSignature{"TRUEVISION-XFILE.\0", 18};
    const bool footed = bytes.size() >= kFooterSignature.size() &&
                        StartsWith(bytes.subspan(bytes.size() - kFooterSignature.size()), kFooterSignature);
    return kHeaderSize + idLength + mapBytes + (footed ? kFooterSize : 0) < bytes.size();
}

std::optional<PictureSize> PeekBmpSize(std::span<const std::uint8_t> bytes) {
    const Fields f(bytes);
    const BmpInfoHeader info(bytes);
    if (!StartsWith(bytes, "BM") || !f.Has(0, 26) || !info.HoldsSides()) return std::nullopt;
    return PictureSize{std::llabs(info.Width()), std::llabs(info.Height())};
}

std::optional<PictureSize> PeekGifSize(std::span<const std::uint8_t> bytes) {
    const Fields f(bytes);
    if ((!StartsWith(bytes, "GIF87a") && !StartsWith(bytes, "GIF89a")) || !f.Has(0, 13)) return std::nullopt;
    const std::optional<std::size_t> image = FirstGifImage(f);
    if (!image) return std::nullopt;
    // The first image's own size may exceed the screen's.
    return PictureSize{std::max<std::int64_t>(f.U16(6), f.U16(*image + 5)),
                       std::max<std::int64_t>(f.U16(8), f.U16(*image + 7))};
}

bool BytesCanFillClaim(std::span<const std::uint8_t> bytes) {
    switch (SniffPictureFormat(bytes)) {
        case PictureFormat::Png: return PngCanFillClaim(bytes);
        case PictureFormat::Gif: return GifCanFillClaim(bytes);
        case PictureFormat::Bmp: return BmpCanFillClaim(bytes);
        case PictureFormat::Jpeg:
        case PictureFormat::Unknown: break;
    }
    return true;
}

}  // namespace platform
