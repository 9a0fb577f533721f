#pragma once
// The size a picture file claims, read from its first bytes without decoding it, for the
// formats whose decoders cannot tell it on their own before they allocate the picture.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

struct PictureSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool operator==(const PictureSize&) const = default;
};

// The formats the show decodes, told from a file's first bytes, whatever its name says.
enum class PictureFormat { Unknown, Jpeg, Png, Gif, Bmp };
PictureFormat SniffPictureFormat(std::span<const std::uint8_t> bytes);

// What a picture file's header tells before a pixel is decoded.
struct PictureHeader {
    PictureFormat format = PictureFormat::Unknown;
    // Nothing when the header is damaged or runs past the bytes given.
    std::optional<PictureSize> size;
    // How the stored picture is to be turned to stand the right way up: the camera's
    // orientation values 1 to 8 (1: as stored). Only JPEGs carry one here.
    int orientation = 1;
};
// The header of a JPEG, PNG, GIF or BMP, read from its own bytes.
PictureHeader ReadPictureHeader(std::span<const std::uint8_t> bytes);

// The size any picture file the image library reads claims: from the library's
// header-only load where the format has one, from the file's own header for a GIF or a
// JPEG. Nothing when it cannot be told.
std::optional<PictureSize> PeekPictureSize(std::span<const std::uint8_t> bytes);
// A JPEG's size and orientation from the markers before its first scan: the frame header
// and the first Exif segment. No size when the bytes end first.
PictureHeader PeekJpegHeader(std::span<const std::uint8_t> bytes);
// The JPEG without its metadata segments (Exif, XMP, ICC, IPTC, comments and the like),
// its frame, tables and scans as they were: for a decoder that would parse the metadata
// and trusts what it reads there. The JFIF and Adobe segments, which say how to read the
// colours, stay. Bytes that are no JPEG come back as they are.
std::vector<std::uint8_t> WithoutJpegMetadata(std::span<const std::uint8_t> bytes);
// The bytes of a JPEG's scans: the entropy-coded data after each scan header, restart
// markers and all, without the segments around them (tables, metadata, comments) or bytes
// after the image's end. What a file's scans can hold depends on these alone, whatever
// else pads the file. 0 for bytes that are no JPEG.
std::size_t JpegScanDataBytes(std::span<const std::uint8_t> bytes);
// A DDS texture's size from its surface description; nothing when the bytes are no DDS
// or end inside it.
std::optional<PictureSize> PeekDdsSize(std::span<const std::uint8_t> bytes);
// Whether a TGA's pixels start inside the bytes: after the header, the image's id and its
// colour map, and before the footer when the file ends with one. A file that ends before
// them has no picture to give.
bool TgaPixelsStartInside(std::span<const std::uint8_t> bytes);
// Whether the bytes could fill the picture their header claims, told before anything is
// decoded: a decoder allocates the claimed size first, so a few bytes of a PNG, GIF or
// BMP can otherwise ask for gigabytes that they then cannot fill. A PNG's image data
// inflates at most 1032-fold, a GIF's codes give at most 4096 pixels for 12 bits, and a
// BMP's uncompressed rows take their bytes in the file. True for a run-length BMP (whose
// runs may skip rows and end early, so that its bytes bound nothing), for other formats
// and for bytes whose header cannot be read (the decoders refuse those themselves).
bool BytesCanFillClaim(std::span<const std::uint8_t> bytes);
// A BMP whose uncompressed rows stop short of the picture its header claims, as the same
// BMP claiming only the whole rows it holds: a cut file shows what it holds, and what it
// costs follows those rows, whatever its header claims. Nothing when the bytes are no such
// BMP, hold all their rows, or hold none.
std::optional<std::vector<std::uint8_t>> BmpOfHeldRows(std::span<const std::uint8_t> bytes);
// A PNG's size from its first chunk; nothing when the bytes are no PNG or end inside it.
std::optional<PictureSize> PeekPngSize(std::span<const std::uint8_t> bytes);
// How a PNG stores its pixels: the bit depth and colour type of its first chunk, and
// whether a transparency chunk comes before its image data (a grey or RGB picture then
// gains alpha). Nothing when the bytes are no PNG or end inside its first chunk.
struct PngLayout {
    int bitDepth = 0;
    int colourType = 0;
    bool transparency = false;
    bool operator==(const PngLayout&) const = default;
};
std::optional<PngLayout> PeekPngLayout(std::span<const std::uint8_t> bytes);
// A BMP's size from its info header (core or any later one); nothing when the bytes are
// no BMP, end inside the header, or the header is too short to hold the sides.
std::optional<PictureSize> PeekBmpSize(std::span<const std::uint8_t> bytes);
// A GIF's largest size on each side: the logical screen and the first image in it;
// nothing when the bytes are no GIF or end before the first image.
std::optional<PictureSize> PeekGifSize(std::span<const std::uint8_t> bytes);

}  // namespace platform
