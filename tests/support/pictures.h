#pragma once
// Picture files that tests write, pixel by pixel, in the forms users' folders hold. Test
// programs that encode pictures link ${KORVELLE_PICTURE_WRITER_LIBS} (tests/CMakeLists.txt).

// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include <FreeImage.h>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace korvelle_test {

using Rgba = std::array<std::uint8_t, 4>;
using PixelFn = std::function<Rgba(int x, int y)>;
using Bytes = std::vector<std::uint8_t>;

inline std::string AsString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

inline void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

// A bitmap the image library saves to bytes in one of its formats.
inline Bytes SaveToBytes(FIBITMAP* bitmap, FREE_IMAGE_FORMAT format, int flags = 0) {
    FIMEMORY* memory = FreeImage_OpenMemory();
    EXPECT_TRUE(FreeImage_SaveToMemory(format, bitmap, memory, flags));
    BYTE* data = nullptr;
    DWORD size = 0;
    FreeImage_AcquireMemory(memory, &data, &size);
    Bytes bytes(data, data + size);
    FreeImage_CloseMemory(memory);
    FreeImage_Unload(bitmap);
    return bytes;
}

// A true-colour picture in one of the image library's formats, with an alpha channel
// when `with_alpha`. The library writes a PNG whose alpha is all opaque as RGB: use
// EncodeRgbaPng for a real 32-bit one.
inline Bytes EncodePicture(FREE_IMAGE_FORMAT format, int width, int height, bool with_alpha, const PixelFn& pixel,
                           int flags = 0) {
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, with_alpha ? 32 : 24);
    const int bpp = with_alpha ? 4 : 3;
    for (int y = 0; y < height; ++y) {
        BYTE* line = FreeImage_GetScanLine(bitmap, height - 1 - y);  // scan lines run bottom-up
        for (int x = 0; x < width; ++x) {
            const Rgba c = pixel(x, y);
            line[bpp * x + FI_RGBA_RED] = c[0];
            line[bpp * x + FI_RGBA_GREEN] = c[1];
            line[bpp * x + FI_RGBA_BLUE] = c[2];
            if (with_alpha) line[bpp * x + FI_RGBA_ALPHA] = c[3];
        }
    }
    return SaveToBytes(bitmap, format, flags);
}

// Writes a PNG with an alpha channel when `with_alpha`, else without one; (0, 0) is the
// top-left pixel.
inline void WritePicture(const std::string& path, int width, int height, bool with_alpha, const PixelFn& pixel) {
    WriteBytes(path, EncodePicture(FIF_PNG, width, height, with_alpha, pixel));
}

inline void WriteSolidPicture(const std::string& path, int width, int height, Rgba colour = {200, 100, 50, 255}) {
    WritePicture(path, width, height, false, [&](int, int) { return colour; });
}

// A 24-bit BMP of 40 x 30 in a folder made when missing: 3654 bytes, a usable size for
// the folder loaders. Its pixels run through reds and greens unless given.
inline void WriteBmp40x30(const std::string& path, const PixelFn& pixel = [](int x, int y) {
    return Rgba{std::uint8_t(x * 6), std::uint8_t(y * 8), 90, 255};
}) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteBytes(path, EncodePicture(FIF_BMP, 40, 30, false, pixel));
}

// A PNG of colour type RGBA, whatever its alpha values.
inline Bytes EncodeRgbaPng(int width, int height, const PixelFn& pixel) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgba c = pixel(x, y);
            rgba.insert(rgba.end(), c.begin(), c.end());
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    EXPECT_TRUE(png_image_write_get_memory_size(image, size, 0, rgba.data(), 0, nullptr));
    Bytes bytes(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr));
    bytes.resize(size);
    return bytes;
}

// A 16-bit grey PNG; `level` gives each pixel's 16-bit value.
inline Bytes EncodeGrey16Png(int width, int height, const std::function<std::uint16_t(int x, int y)>& level) {
    FIBITMAP* bitmap = FreeImage_AllocateT(FIT_UINT16, width, height);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<std::uint16_t*>(FreeImage_GetScanLine(bitmap, height - 1 - y));
        for (int x = 0; x < width; ++x) line[x] = level(x, y);
    }
    return SaveToBytes(bitmap, FIF_PNG);
}

// An 8-bit paletted PNG with a transparency table (one alpha per palette entry).
inline Bytes EncodePalettedPng(int width, int height, const std::vector<Rgba>& palette,
                               const std::function<std::uint8_t(int x, int y)>& index) {
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, 8);
    RGBQUAD* entries = FreeImage_GetPalette(bitmap);
    std::vector<BYTE> alphas;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        entries[i].rgbRed = palette[i][0];
        entries[i].rgbGreen = palette[i][1];
        entries[i].rgbBlue = palette[i][2];
        alphas.push_back(palette[i][3]);
    }
    FreeImage_SetTransparencyTable(bitmap, alphas.data(), static_cast<int>(alphas.size()));
    for (int y = 0; y < height; ++y) {
        BYTE* line = FreeImage_GetScanLine(bitmap, height - 1 - y);
        for (int x = 0; x < width; ++x) line[x] = index(x, y);
    }
    return SaveToBytes(bitmap, FIF_PNG);
}

// What libjpeg's encoder writes for a picture of the size, components and colours given,
// with its defaults for them: `write` sets it up further and writes the picture, by rows
// or by coefficients.
inline Bytes WriteJpeg(int width, int height, int components, J_COLOR_SPACE space,
                       const std::function<void(jpeg_compress_struct&)>& write) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    write(info);
    jpeg_destroy_compress(&info);
    Bytes bytes(out, out + size);
    std::free(out);
    return bytes;
}

// Rows compressed by libjpeg: `setUp` chooses the encoder's settings after its defaults
// for the input's components and colours, `row` fills row y.
inline Bytes CompressJpeg(int width, int height, int components, J_COLOR_SPACE space,
                          const std::function<void(jpeg_compress_struct&)>& setUp,
                          const std::function<void(int y, std::uint8_t* row)>& row) {
    return WriteJpeg(width, height, components, space, [&](jpeg_compress_struct& info) {
        setUp(info);
        jpeg_start_compress(&info, TRUE);
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(components));
        for (int y = 0; y < height; ++y) {
            row(y, pixels.data());
            JSAMPROW rows[] = {pixels.data()};
            jpeg_write_scanlines(&info, rows, 1);
        }
        jpeg_finish_compress(&info);
    });
}

// A CMYK JPEG written as Adobe's tools write it: the Adobe marker, inverted ink values
// (255 is no ink), so the colour (r, g, b) is stored as (r, g, b, 255).
inline Bytes EncodeCmykJpeg(int width, int height, const PixelFn& pixel) {
    return CompressJpeg(
        width, height, 4, JCS_CMYK, [](jpeg_compress_struct& info) { jpeg_set_quality(&info, 100, TRUE); },
        [&](int y, std::uint8_t* row) {
            for (int x = 0; x < width; ++x) {
                const Rgba c = pixel(x, y);
                std::copy(c.begin(), c.begin() + 3, row + 4 * x);
                row[4 * x + 3] = 255;
            }
        });
}

namespace detail {
inline void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// The file header and an info header of `info_size` bytes (40 or 124) up to its colour
// masks; the caller appends the rest of the info header, the palette and the pixels.
inline Bytes BmpHeaders(int width, int height, int bits, int compression, std::uint32_t info_size,
                        std::uint32_t palette_entries, std::uint32_t pixel_bytes) {
    Bytes b = {'B', 'M'};
    const std::uint32_t data_start = 14 + info_size + 4 * palette_entries;
    Put32(b, data_start + pixel_bytes);
    Put32(b, 0);
    Put32(b, data_start);
    Put32(b, info_size);
    Put32(b, static_cast<std::uint32_t>(width));
    Put32(b, static_cast<std::uint32_t>(height));
    Put16(b, 1);
    Put16(b, static_cast<std::uint32_t>(bits));
    Put32(b, static_cast<std::uint32_t>(compression));
    Put32(b, pixel_bytes);
    Put32(b, 2835);  // 72 dots per inch
    Put32(b, 2835);
    Put32(b, palette_entries);
    Put32(b, 0);
    return b;
}
inline void PutPalette(Bytes& b, const std::vector<Rgba>& palette) {
    for (const Rgba& c : palette) b.insert(b.end(), {c[2], c[1], c[0], 0});
}
}  // namespace detail

// A 32-bit BMP with the V5 info header and an alpha mask, as common tools write it.
inline Bytes EncodeBmpV5(int width, int height, const PixelFn& pixel) {
    const std::uint32_t pixel_bytes = static_cast<std::uint32_t>(width * height * 4);
    Bytes b = detail::BmpHeaders(width, height, 32, 3 /* bit fields */, 124, 0, pixel_bytes);
    for (std::uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) detail::Put32(b, mask);
    detail::Put32(b, 0x73524742);  // "sRGB"
    b.resize(14 + 124, 0);          // end points, gamma, intent and profile fields stay 0
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) {
            const Rgba c = pixel(x, y);
            b.insert(b.end(), {c[2], c[1], c[0], c[3]});
        }
    return b;
}

// A 1-bit BMP: `bit` picks entry 0 or 1 of the two-colour palette.
inline Bytes EncodeBmp1Bit(int width, int height, const std::vector<Rgba>& palette,
                           const std::function<bool(int x, int y)>& bit) {
    const int stride = (width + 31) / 32 * 4;
    Bytes b = detail::BmpHeaders(width, height, 1, 0, 40, 2, static_cast<std::uint32_t>(stride * height));
    detail::PutPalette(b, palette);
    for (int y = height - 1; y >= 0; --y) {
        Bytes row(stride, 0);
        for (int x = 0; x < width; ++x)
            if (bit(x, y)) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

// An 8-bit run-length BMP: each row is one run per palette index that `index` gives.
inline Bytes EncodeBmpRle8(int width, int height, const std::vector<Rgba>& palette,
                           const std::function<std::uint8_t(int x, int y)>& index) {
    Bytes runs;
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width;) {
            int run = 1;
            while (x + run < width && run < 255 && index(x + run, y) == index(x, y)) ++run;
            runs.insert(runs.end(), {static_cast<std::uint8_t>(run), index(x, y)});
            x += run;
        }
        runs.insert(runs.end(), {0, 0});  // end of row
    }
    runs.insert(runs.end(), {0, 1});  // end of picture
    Bytes b = detail::BmpHeaders(width, height, 8, 1 /* run-length, 8 bits */, 40,
                                 static_cast<std::uint32_t>(palette.size()), static_cast<std::uint32_t>(runs.size()));
    detail::PutPalette(b, palette);
    b.insert(b.end(), runs.begin(), runs.end());
    return b;
}

// An uncompressed 32-bit DDS texture: a format the image library reads that the show
// does not decode.
inline Bytes EncodeDds(int width, int height, const PixelFn& pixel) {
    Bytes b = {'D', 'D', 'S', ' '};
    const std::uint32_t caps = 0x1, hasHeight = 0x2, hasWidth = 0x4, hasFormat = 0x1000;
    detail::Put32(b, 124);
    detail::Put32(b, caps | hasHeight | hasWidth | hasFormat);
    detail::Put32(b, static_cast<std::uint32_t>(height));
    detail::Put32(b, static_cast<std::uint32_t>(width));
    for (int i = 0; i < 3 + 11; ++i) detail::Put32(b, 0);  // pitch, depth, mipmaps, reserved
    // The pixel format: RGB with alpha, 32 bits, and its masks.
    for (std::uint32_t v : {32u, 0x41u, 0u, 32u, 0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) detail::Put32(b, v);
    detail::Put32(b, 0x1000);  // a texture
    for (int i = 0; i < 4; ++i) detail::Put32(b, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgba p = pixel(x, y);
            b.insert(b.end(), {p[2], p[1], p[0], p[3]});
        }
    return b;
}

// 3000 bytes of a DDS whose header claims width x height.
inline Bytes DdsClaimingSize(std::uint32_t width, std::uint32_t height) {
    Bytes bytes = EncodeDds(8, 8, [](int, int) { return Rgba{90, 90, 90, 255}; });
    for (int k = 0; k < 4; ++k) {
        bytes[12 + k] = static_cast<std::uint8_t>(height >> (8 * k));
        bytes[16 + k] = static_cast<std::uint8_t>(width >> (8 * k));
    }
    bytes.resize(3000);
    return bytes;
}

// The JPEG with a segment of the marker and payload right after its start marker, where
// cameras put their metadata.
inline Bytes WithJpegSegment(Bytes jpeg, std::uint8_t marker, const Bytes& payload) {
    const std::size_t length = payload.size() + 2;
    Bytes result(jpeg.begin(), jpeg.begin() + 2);
    for (std::size_t byte : {std::size_t{0xFF}, std::size_t{marker}, length >> 8, length & 0xFF})
        result.push_back(static_cast<std::uint8_t>(byte));
    result.insert(result.end(), payload.begin(), payload.end());
    result.insert(result.end(), jpeg.begin() + 2, jpeg.end());
    return result;
}

// A camera's Exif segment (APP1) whose first directory holds a make and the orientation
// (1-8), in either byte order.
inline Bytes WithExifOrientation(Bytes jpeg, int orientation, bool bigEndian = false) {
    Bytes tiff;
    const auto put16 = [&](std::uint32_t v) {
        const std::uint8_t lo = static_cast<std::uint8_t>(v), hi = static_cast<std::uint8_t>(v >> 8);
        tiff.insert(tiff.end(), bigEndian ? std::initializer_list<std::uint8_t>{hi, lo} : std::initializer_list<std::uint8_t>{lo, hi});
    };
    const auto put32 = [&](std::uint32_t v) {
        put16(bigEndian ? v >> 16 : v & 0xFFFF);
        put16(bigEndian ? v & 0xFFFF : v >> 16);
    };
    const auto entry = [&](std::uint32_t tag, std::uint32_t type, std::uint32_t count, std::uint32_t value) {
        put16(tag);
        put16(type);
        put32(count);
        put32(value);
    };
    tiff.insert(tiff.end(), {static_cast<std::uint8_t>(bigEndian ? 'M' : 'I'), static_cast<std::uint8_t>(bigEndian ? 'M' : 'I')});
    put16(42);
    put32(8);  // the first directory follows the header
    put16(2);
    entry(0x010F, 2, 4, 0);  // the make: an empty text of four bytes, held in the entry
    // A short is held in the first two bytes of the entry's value.
    entry(0x0112, 3, 1, bigEndian ? static_cast<std::uint32_t>(orientation) << 16 : static_cast<std::uint32_t>(orientation));
    put32(0);  // no further directory
    Bytes payload = {'E', 'x', 'i', 'f', 0, 0};
    payload.insert(payload.end(), tiff.begin(), tiff.end());
    return WithJpegSegment(std::move(jpeg), 0xE1, payload);
}

// The JPEG with an Exif segment whose directory claims 65535 entries where it holds one:
// a reader that trusts the count runs past the segment.
inline Bytes WithExifClaimingEntries(Bytes jpeg) {
    Bytes payload = {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0, 0xFF, 0xFF};
    for (std::uint8_t i = 1; i <= 20; ++i) payload.push_back(i);
    return WithJpegSegment(std::move(jpeg), 0xE1, payload);
}

// An APP0 segment claiming a length of 0, two bytes of junk, then the damaged Exif segment
// above: libjpeg goes on after the length field, passes the junk and finds the Exif.
inline Bytes DamagedExifBehindASegmentOfNoLength() {
    const Bytes exif = WithExifClaimingEntries({0xFF, 0xD8});
    Bytes segments = {0xFF, 0xE0, 0x00, 0x00, 0x12, 0x12};
    segments.insert(segments.end(), exif.begin() + 2, exif.end());
    return segments;
}

// The JPEG with `inserted` put straight after its start marker: junk there, which libjpeg
// passes over, leaves the first bytes no JPEG's to a reader that asks for a marker next.
inline Bytes WithBytesAfterStart(Bytes jpeg, const Bytes& inserted) {
    jpeg.insert(jpeg.begin() + 2, inserted.begin(), inserted.end());
    return jpeg;
}

// The JPEG with `inserted` (segments, junk) put just before its first scan, after the frame.
inline Bytes WithBytesBeforeFirstScan(Bytes jpeg, const Bytes& inserted) {
    const Bytes scan = {0xFF, 0xDA};
    const auto at = std::search(jpeg.begin() + 2, jpeg.end(), scan.begin(), scan.end());
    jpeg.insert(at, inserted.begin(), inserted.end());
    return jpeg;
}

// A small picture of the format whose header claims width x height: the way a few bytes
// can ask a decoder for gigabytes.
inline Bytes ClaimingSize(FREE_IMAGE_FORMAT format, int width, int height) {
    Bytes b = EncodePicture(format, 16, 16, false, [](int, int) { return Rgba{90, 90, 90, 255}; });
    auto put_be16 = [&](std::size_t at, int v) {
        b[at] = static_cast<std::uint8_t>(v >> 8);
        b[at + 1] = static_cast<std::uint8_t>(v);
    };
    if (format == FIF_PNG) {
        // IHDR: width and height at 16 and 20, its CRC after its 13 data bytes.
        for (int k = 0; k < 4; ++k) {
            b[16 + k] = static_cast<std::uint8_t>(width >> (24 - 8 * k));
            b[20 + k] = static_cast<std::uint8_t>(height >> (24 - 8 * k));
        }
        std::uint32_t crc = 0xFFFFFFFFu;
        for (std::size_t i = 12; i < 12 + 4 + 13; ++i) {
            crc ^= b[i];
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        crc ^= 0xFFFFFFFFu;
        for (int k = 0; k < 4; ++k) b[29 + k] = static_cast<std::uint8_t>(crc >> (24 - 8 * k));
    } else if (format == FIF_JPEG) {
        // The start-of-frame marker holds height, then width.
        for (std::size_t at = 2; at + 9 < b.size(); ++at)
            if (b[at] == 0xFF && (b[at + 1] == 0xC0 || b[at + 1] == 0xC2)) {
                put_be16(at + 5, height);
                put_be16(at + 7, width);
                break;
            }
    } else if (format == FIF_BMP) {
        for (int k = 0; k < 4; ++k) {
            b[18 + k] = static_cast<std::uint8_t>(width >> (8 * k));
            b[22 + k] = static_cast<std::uint8_t>(height >> (8 * k));
        }
    }
    return b;
}

// A GIF of one pixel whose screen and image claim width x height.
inline Bytes GifClaimingSize(int width, int height) {
    Bytes b = {'G', 'I', 'F', '8', '9', 'a'};
    b.reserve(64);  // room for it all: GCC 12 misjudges the bounds of the vector's growth
    detail::Put16(b, static_cast<std::uint32_t>(width));
    detail::Put16(b, static_cast<std::uint32_t>(height));
    b.insert(b.end(), {0x80, 0, 0, 0, 0, 0, 255, 255, 255});  // a global table of two colours
    b.insert(b.end(), {0x21, 0xF9, 4, 0, 0, 0, 0, 0});       // a graphic control extension
    b.push_back(0x2C);
    detail::Put32(b, 0);
    detail::Put16(b, static_cast<std::uint32_t>(width));
    detail::Put16(b, static_cast<std::uint32_t>(height));
    b.insert(b.end(), {0, 2, 2, 0x44, 0x01, 0, 0x3B});  // one pixel of colour 0, then the end
    return b;
}

// Small files whose headers claim pictures no pixel buffer holds, each named as a file of
// its format: over the pixel count, over the side, with rows top-down.
struct ClaimedPicture {
    std::string file;
    Bytes bytes;
};
inline std::vector<ClaimedPicture> PicturesClaimingHugeSizes() {
    return {
        {"30000x30000.png", ClaimingSize(FIF_PNG, 30000, 30000)},
        {"17000x9000.png", ClaimingSize(FIF_PNG, 17000, 9000)},
        {"70000x1.png", ClaimingSize(FIF_PNG, 70000, 1)},
        {"16000x16000.jpg", ClaimingSize(FIF_JPEG, 16000, 16000)},
        {"30000x30000.bmp", ClaimingSize(FIF_BMP, 30000, 30000)},
        {"20000x-20000.bmp", ClaimingSize(FIF_BMP, 20000, -20000)},
        {"65535x65535.gif", GifClaimingSize(65535, 65535)},
        {"16000x16000.dds", DdsClaimingSize(16000, 16000)},
    };
}

}  // namespace korvelle_test
