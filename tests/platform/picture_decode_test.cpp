#include "platform/picture_decode.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "crafted_pictures.h"
#include "platform/freeimage_alpha.h"
#include "platform/picture_resample.h"
#include "support/memory_cap.h"
#include "support/pictures.h"
#include "support/scratch_folder.h"

namespace korvelle_test {
namespace {

using platform::DecodePictureToFit;
using platform::FittedPicture;
using platform::TextureSides;

Rgba Gradient(int x, int y) { return Rgba{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 90, 255}; }

// The caller's rule decides the sides, whatever they are: it is asked with the size the
// picture shows, on the scaled JPEG road and on the image library's alike.
TEST(DecodePictureToFit, TheCallersRuleGivesTheSides) {
    struct Case {
        const char* name;
        FREE_IMAGE_FORMAT format;
    };
    ScratchFolder folder;
    for (const Case& c : {Case{"wide.png", FIF_PNG}, Case{"wide.jpg", FIF_JPEG}, Case{"wide.bmp", FIF_BMP}}) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Path(c.name);
        WriteBytes(path, EncodePicture(c.format, 240, 160, false, Gradient));
        std::vector<TextureSides> asked;
        const FittedPicture fitted = DecodePictureToFit(path, [&](std::int32_t width, std::int32_t height) {
            asked.push_back({width, height});
            return TextureSides{37, 23};
        });
        EXPECT_EQ(fitted.outcome, FittedPicture::Outcome::Fitted);
        ASSERT_TRUE(fitted.pixels);
        EXPECT_EQ((TextureSides{fitted.pixels->width, fitted.pixels->height}), (TextureSides{37, 23}));
        EXPECT_EQ((TextureSides{fitted.width, fitted.height}), (TextureSides{240, 160}));
        ASSERT_FALSE(asked.empty());
        for (const TextureSides& size : asked) EXPECT_EQ(size, (TextureSides{240, 160}));
    }
}

// What is no picture, or claims more than a buffer holds, comes back as such, with the
// size claimed for the latter; the library's complaints come back as messages.
TEST(DecodePictureToFit, RefusalsSayWhy) {
    ScratchFolder folder;
    const auto fit = [](std::int32_t width, std::int32_t height) { return TextureSides{width, height}; };
    const std::string huge = folder.Path("huge.png");
    WriteBytes(huge, PicturesClaimingHugeSizes().front().bytes);  // 30000 x 30000
    const FittedPicture tooLarge = DecodePictureToFit(huge, fit);
    EXPECT_EQ(tooLarge.outcome, FittedPicture::Outcome::TooLarge);
    EXPECT_EQ((TextureSides{tooLarge.width, tooLarge.height}), (TextureSides{30000, 30000}));
    EXPECT_FALSE(tooLarge.pixels);

    const std::string text = folder.Path("text.png");
    WriteBytes(text, Bytes(3000, 'x'));
    const FittedPicture unreadable = DecodePictureToFit(text, fit);
    EXPECT_EQ(unreadable.outcome, FittedPicture::Outcome::Unreadable);
    EXPECT_FALSE(unreadable.pixels);
    EXPECT_TRUE(unreadable.messages.empty());

    const std::string truncated = folder.Path("truncated.png");
    Bytes half = EncodePicture(FIF_PNG, 200, 200, false, Gradient);
    half.resize(half.size() / 2);
    WriteBytes(truncated, half);
    const FittedPicture broken = DecodePictureToFit(truncated, fit);
    EXPECT_EQ(broken.outcome, FittedPicture::Outcome::Unreadable);
    ASSERT_FALSE(broken.messages.empty());
    EXPECT_EQ(broken.messages.front().rfind("FreeImage: ", 0), 0u);
}

// A file replaced between the read of its start and the read of the whole, by a picture of
// the same size in another format, is refused unread: no decoder of the first format is
// handed the second's bytes. Here another thread swaps a JPEG and a BMP of one size under
// one name as fast as it can while the file is decoded over and over; a decode that read
// both finds them differ. (Both files are past the header read's 64 KiB, so the whole is
// read apart from the start.)
TEST(DecodePictureToFit, AFileWhoseFormatChangedBetweenItsReadsIsRefusedUnread) {
    ScratchFolder folder;
    const std::string path = folder.Path("swapped.jpg");
    const std::string jpeg = folder.Path("jpeg"), bmp = folder.Path("bmp");
    Bytes jpegBytes = EncodePicture(FIF_JPEG, 200, 120, false, Gradient);
    jpegBytes.resize(70 * 1024, 0);  // bytes after the end marker are passed over
    WriteBytes(jpeg, jpegBytes);
    WriteBytes(bmp, EncodePicture(FIF_BMP, 200, 120, false, Gradient));
    ASSERT_GT(std::filesystem::file_size(bmp), 64u * 1024u);
    std::filesystem::copy_file(jpeg, path);

    std::atomic<bool> done{false};
    std::thread swapper([&] {
        for (bool toJpeg = true; !done.load(); toJpeg = !toJpeg) {
            const std::string from = folder.Path(toJpeg ? "next-jpeg" : "next-bmp");
            std::filesystem::copy_file(toJpeg ? jpeg : bmp, from, std::filesystem::copy_options::overwrite_existing);
            std::filesystem::rename(from, path);
        }
    });
    const auto fit = [](std::int32_t width, std::int32_t height) { return TextureSides{width, height}; };
    int refused = 0, shown = 0;
    for (int decode = 0; decode < 3000 && refused < 20; ++decode) {
        const FittedPicture fitted = DecodePictureToFit(path, fit);
        if (fitted.outcome == FittedPicture::Outcome::Fitted) {
            ++shown;
            continue;
        }
        ++refused;
        EXPECT_EQ(fitted.outcome, FittedPicture::Outcome::Unreadable);
        EXPECT_TRUE(fitted.messages.empty()) << "a decoder was handed the other format: " << fitted.messages.front();
    }
    done = true;
    swapper.join();
    EXPECT_GT(shown, 0);
    if (refused == 0) GTEST_SKIP() << "no decode read the file across a swap";
}

// A .jpg whose damaged Exif segment libjpeg would still find, behind junk straight after
// the start marker or behind a segment of no length after the frame, never reaches the
// image library's metadata reader: the file is refused or shows without it.
TEST(DecodePictureToFit, DamagedJpegMetadataIsNotParsed) {
    ScratchFolder folder;
    const auto fit = [](std::int32_t width, std::int32_t height) { return TextureSides{width, height}; };
    const Bytes jpeg = EncodePicture(FIF_JPEG, 64, 48, false, Gradient);
    const Bytes noLengthThenExif = DamagedExifBehindASegmentOfNoLength();
    const struct {
        const char* name;
        Bytes bytes;
        FittedPicture::Outcome outcome;
    } cases[] = {
        {"junk.jpg", WithBytesAfterStart(WithExifClaimingEntries(jpeg), Bytes(20, 0x12)), FittedPicture::Outcome::Unreadable},
        {"nolength.jpg", WithBytesBeforeFirstScan(jpeg, noLengthThenExif), FittedPicture::Outcome::Fitted},
    };
    for (const auto& c : cases) {
        const std::string path = folder.Path(c.name);
        WriteBytes(path, c.bytes);
        const FittedPicture decoded = DecodePictureToFit(path, fit);
        EXPECT_EQ(decoded.outcome, c.outcome) << c.name;
        if (c.outcome != FittedPicture::Outcome::Fitted) continue;
        ASSERT_TRUE(decoded.pixels) << c.name;
        EXPECT_EQ((TextureSides{decoded.pixels->width, decoded.pixels->height}), (TextureSides{64, 48})) << c.name;
    }
}

// libjpeg's verdict holds on the show's road: a JPEG it refuses (here a frame its bytes
// cannot fill) fails without the image library decoding it again, so none of the library's
// complaints come back; one it reads only as CMYK still goes to the library and shows;
// photos of every other kind show through libjpeg.
TEST(DecodePictureToFitJpeg, WhatLibjpegRefusesTheLibraryNeverSees) {
    ScratchFolder folder;
    const auto fit = [](std::int32_t width, std::int32_t height) { return TextureSides{width, height}; };
    const std::string refused = folder.Path("claims.jpg");
    WriteBytes(refused, ClaimingSize(FIF_JPEG, 16384, 8192));
    const FittedPicture claims = DecodePictureToFit(refused, fit);
    EXPECT_EQ(claims.outcome, FittedPicture::Outcome::Unreadable);
    EXPECT_TRUE(claims.messages.empty()) << claims.messages.front();

    const std::string corpus = std::string(KORVELLE_SOURCE_ROOT) + "/fuzz/corpus/picture/";
    FIBITMAP* grey = FreeImage_Allocate(24, 16, 8);
    for (int y = 0; y < 16; ++y) std::fill_n(FreeImage_GetScanLine(grey, y), 24, BYTE{100});
    const std::string greyPath = folder.Path("grey.jpg");
    WriteBytes(greyPath, SaveToBytes(grey, FIF_JPEG));
    const struct {
        std::string path;
        TextureSides size;
    } photos[] = {
        {corpus + "baseline.jpg", {16, 12}},
        {corpus + "progressive.jpg", {16, 12}},
        {corpus + "cmyk.jpg", {8, 8}},
        {greyPath, {24, 16}},
    };
    for (const auto& photo : photos) {
        const FittedPicture decoded = DecodePictureToFit(photo.path, fit);
        EXPECT_EQ(decoded.outcome, FittedPicture::Outcome::Fitted) << photo.path;
        ASSERT_TRUE(decoded.pixels) << photo.path;
        EXPECT_EQ((TextureSides{decoded.pixels->width, decoded.pixels->height}), photo.size) << photo.path;
        EXPECT_TRUE(decoded.messages.empty()) << photo.path;
    }
}

TextureSides AsStored(std::int32_t width, std::int32_t height) { return {width, height}; }

// A few kilobytes claiming a picture near the buffers' limit that they cannot fill are
// refused before the image library allocates it: no decode, no message. Believed, each
// would take 130 MB to a gigabyte and meet the cap.
TEST(DecodePictureToFitCost, ClaimsTheBytesCannotFillAreRefusedBeforeDecoding) {
    ScratchFolder folder;
    const std::vector<ClaimedPicture> cases = ClaimsTheirBytesCannotFill();
    for (const auto& c : cases) WriteBytes(folder.Path(c.file), c.bytes);
    ExpectWithinMemory(256, [&] {
        bool refused = true;
        for (const auto& c : cases) {
            const FittedPicture decoded = DecodePictureToFit(folder.Path(c.file), AsStored);
            if (decoded.outcome == FittedPicture::Outcome::Unreadable && decoded.messages.empty()) continue;
            std::cerr << c.file << " went to the decoder\n";
            refused = false;
        }
        return refused;
    });
}

// A BMP cut inside its rows shows the whole rows it holds, scaled as a picture of that
// size: the show's road and the engine's give the same.
TEST(DecodePictureToFitCost, ABmpCutInsideItsRowsShowsTheRowsItHolds) {
    ScratchFolder folder;
    const Bytes whole = EncodePicture(FIF_BMP, 64, 48, false, Gradient);
    const std::size_t rowBytes = 64 * 3;
    const std::string path = folder.Path("cut.bmp");
    WriteBytes(path, Bytes(whole.begin(), whole.end() - static_cast<std::ptrdiff_t>(rowBytes * 30 + 7)));
    const FittedPicture decoded = DecodePictureToFit(path, AsStored);
    ASSERT_EQ(decoded.outcome, FittedPicture::Outcome::Fitted);
    EXPECT_EQ(decoded.width, 64);
    EXPECT_EQ(decoded.height, 17);
    ASSERT_TRUE(decoded.pixels);
    EXPECT_EQ(decoded.pixels->height, 17);
    // The lowest row of the cut picture is the lowest of the whole one.
    EXPECT_EQ(decoded.pixels->ReadPixel(5, 16) & 0xFFFFFF, 0x052F5Au);
}

// A cut BMP of any size of info header shows the whole rows it holds on the show's road,
// or is unreadable when no reader takes its header; the common headers show.
TEST(DecodePictureToFitCost, ACutBmpOfAnyInfoHeaderShowsItsHeldRowsOrIsUnreadable) {
    ScratchFolder folder;
    const std::string path = folder.Path("cut.bmp");
    for (const CutBmp& c : CutBmpsOfEveryInfoHeader()) {
        WriteBytes(path, c.bytes);
        const FittedPicture decoded = DecodePictureToFit(path, AsStored);
        if (decoded.outcome == FittedPicture::Outcome::Unreadable && !c.mustShow) continue;
        ASSERT_EQ(decoded.outcome, FittedPicture::Outcome::Fitted) << c.name;
        EXPECT_EQ((TextureSides{decoded.width, decoded.height}), (TextureSides{c.width, c.heldRows})) << c.name;
        ASSERT_TRUE(decoded.pixels) << c.name;
        ASSERT_EQ((TextureSides{decoded.pixels->width, decoded.pixels->height}), (TextureSides{c.width, c.heldRows})) << c.name;
        int wrong = 0;
        for (int y = 0; y < c.heldRows; ++y)
            for (int x = 0; x < c.width; ++x) {
                const Rgba want = c.held(x, y);
                wrong += (decoded.pixels->ReadPixel(x, y) & 0xFFFFFFu) != (std::uint32_t{want[0]} << 16 | want[1] << 8 | want[2]);
            }
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

// Paletted and 1-bit pictures are held at their own depth while they are scaled: a
// 4096 x 4096 one costs its 2 or 16 MB, where a 32-bit copy would take 64 MB more. So do
// those only SDL reads (the newer info headers), held as SDL's surface of a byte a pixel,
// where a 24-bit copy and a buffer would take 96 MB more.
TEST(DecodePictureToFitCost, PalettedPicturesAreScaledWithoutA32BitCopy) {
    ScratchFolder folder;
    WriteBytes(folder.Path("onebit.png"), ZeroPng({4096, 4096, 1, 0}, 4096 / 8));
    WriteBytes(folder.Path("runs.bmp"), RunLengthBmp(4096, 4096, 8));
    WriteBytes(folder.Path("runs-v5.bmp"), WithV5InfoHeader(RunLengthBmp(4096, 4096, 8)));
    WriteBytes(folder.Path("runs4-v5.bmp"), WithV5InfoHeader(RunLengthBmp(4096, 4096, 4)));
    ExpectWithinMemory(48, [&] {
        bool scaled = true;
        for (const char* name : {"onebit.png", "runs.bmp", "runs-v5.bmp", "runs4-v5.bmp"}) {
            const FittedPicture decoded =
                DecodePictureToFit(folder.Path(name), [](std::int32_t, std::int32_t) { return TextureSides{256, 256}; });
            if (decoded.outcome == FittedPicture::Outcome::Fitted && decoded.pixels) continue;
            std::cerr << name << " was not scaled\n";
            scaled = false;
        }
        return scaled;
    });
}

// The road before rows were brought to true colour one at a time: the whole picture
// converted by the image library (16-bit grey to 8 bits, a BMP's padding byte dropped,
// anything else not true colour to 32 bits), then resampled.
std::shared_ptr<platform::TPixmap> ScaledAfterAWholeConversion(const Bytes& bytes, TextureSides sides) {
    FIMEMORY* memory = FreeImage_OpenMemory(const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
    const FREE_IMAGE_FORMAT format = FreeImage_GetFileTypeFromMemory(memory, 0);
    FIBITMAP* picture = FreeImage_LoadFromMemory(format, memory, 0);
    FreeImage_CloseMemory(memory);
    const auto replace = [&](FIBITMAP* converted) {
        FreeImage_Unload(picture);
        picture = converted;
    };
    if (FreeImage_GetImageType(picture) == FIT_UINT16) replace(FreeImage_ConvertTo8Bits(picture));
    const unsigned bits = FreeImage_GetBPP(picture);
    if (bits == 32 && !platform::FormatHasAlpha(picture, format)) replace(FreeImage_ConvertTo24Bits(picture));
    else if (FreeImage_GetImageType(picture) != FIT_BITMAP || (bits != 24 && bits != 32))
        replace(FreeImage_ConvertTo32Bits(picture));
    const int width = static_cast<int>(FreeImage_GetWidth(picture)), height = static_cast<int>(FreeImage_GetHeight(picture));
    platform::PictureResampler resampler(width, height,
                                         platform::ChannelOrder{static_cast<int>(FreeImage_GetBPP(picture) / 8), FI_RGBA_RED == 2},
                                         sides.width, sides.height);
    for (int y = height - 1; y >= 0; --y) resampler.AddRow(FreeImage_GetScanLine(picture, y));
    FreeImage_Unload(picture);
    return resampler.Result();
}

constexpr int kWidth = 37, kHeight = 23;

BYTE IndexAt(int x, int y, int entries) { return static_cast<BYTE>((x * 7 + y * 3 + x * y) % entries); }

// A paletted picture of 1, 4 or 8 bits whose entries run through the colours, with a
// transparency table when `transparent`, saved in the format.
Bytes EncodeIndexed(FREE_IMAGE_FORMAT format, int bits, bool transparent) {
    FIBITMAP* picture = FreeImage_Allocate(kWidth, kHeight, bits);
    const int entries = 1 << bits;
    RGBQUAD* palette = FreeImage_GetPalette(picture);
    std::vector<BYTE> alphas;
    for (int i = 0; i < entries; ++i) {
        palette[i] = RGBQUAD{static_cast<BYTE>(i * 37), static_cast<BYTE>(255 - i * 11), static_cast<BYTE>(i * 5), 0};
        alphas.push_back(static_cast<BYTE>(i * 67));
    }
    if (transparent) FreeImage_SetTransparencyTable(picture, alphas.data(), entries);
    for (int y = 0; y < kHeight; ++y) {
        BYTE* row = FreeImage_GetScanLine(picture, y);
        for (int x = 0; x < kWidth; ++x) {
            const BYTE index = IndexAt(x, y, entries);
            if (bits == 8) row[x] = index;
            else if (bits == 4) row[x / 2] |= static_cast<BYTE>(x % 2 ? index : index << 4);
            else if (index) row[x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
        }
    }
    return SaveToBytes(picture, format);
}

// A run-length BMP whose last row ends with the picture, as the image library reads it
// (it takes an end of row there as a row past the picture).
Bytes RunsEndingWithThePicture() {
    Bytes bmp = EncodeBmpRle8(kWidth, kHeight, {{200, 10, 10, 255}, {10, 200, 10, 255}, {10, 10, 200, 255}},
                              [](int x, int y) { return IndexAt(x / 5, y, 3); });
    bmp.erase(bmp.end() - 4, bmp.end() - 2);
    return bmp;
}

// A 4-bit run-length BMP: each row runs of up to 8 pixels, each run two entries of 16 in
// turn.
Bytes RunsOfFourBits() {
    std::vector<Rgba> palette;
    for (int i = 0; i < 16; ++i)
        palette.push_back({static_cast<std::uint8_t>(i * 15), static_cast<std::uint8_t>(200 - i * 9), static_cast<std::uint8_t>(i * 7), 255});
    Bytes runs;
    for (int y = kHeight - 1; y >= 0; --y) {
        for (int x = 0; x < kWidth; x += 8) {
            const int run = std::min(8, kWidth - x);
            runs.insert(runs.end(), {static_cast<std::uint8_t>(run),
                                     static_cast<std::uint8_t>(IndexAt(x, y, 16) << 4 | IndexAt(x + 1, y, 16))});
        }
        runs.insert(runs.end(), {0, 0});  // end of row
    }
    runs.insert(runs.end(), {0, 1});  // end of picture
    Bytes b = detail::BmpHeaders(kWidth, kHeight, 4, 2 /* run-length, 4 bits */, 40, 16, static_cast<std::uint32_t>(runs.size()));
    detail::PutPalette(b, palette);
    b.insert(b.end(), runs.begin(), runs.end());
    return b;
}

// A picture of the image type and depth with bytes that run through every value.
Bytes EncodeRaw(FREE_IMAGE_TYPE type, int bits, FREE_IMAGE_FORMAT format, unsigned red = 0, unsigned green = 0,
                unsigned blue = 0) {
    FIBITMAP* picture = FreeImage_AllocateT(type, kWidth, kHeight, bits, red, green, blue);
    for (int y = 0; y < kHeight; ++y) {
        BYTE* row = FreeImage_GetScanLine(picture, y);
        for (unsigned i = 0; i < FreeImage_GetLine(picture); ++i) row[i] = static_cast<BYTE>(i * 13 + y * 29);
    }
    return SaveToBytes(picture, format);
}

// The road before a BMP only SDL reads was brought to true colour a row at a time: SDL's
// conversion of the whole surface, then resampled.
std::shared_ptr<platform::TPixmap> ScaledAfterSdlsWholeConversion(const Bytes& bytes, TextureSides sides) {
    SDL_Surface* read = SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!read) return nullptr;
    const bool alpha = read->format->Amask != 0;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(read, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(read);
    platform::PictureResampler resampler(converted->w, converted->h, platform::ChannelOrder{alpha ? 4 : 3, false},
                                         sides.width, sides.height);
    for (int y = 0; y < converted->h; ++y)
        resampler.AddRow(static_cast<const std::uint8_t*>(converted->pixels) + static_cast<std::ptrdiff_t>(y) * converted->pitch);
    SDL_FreeSurface(converted);
    return resampler.Result();
}

struct RowsCase {
    const char* name;
    Bytes bytes;
};
using Reference = std::shared_ptr<platform::TPixmap> (*)(const Bytes&, TextureSides);

// Each case, decoded to fit at the picture's own size, smaller and larger, comes out byte
// for byte as the reference road made it.
void ExpectScaledAs(const std::vector<RowsCase>& cases, Reference reference) {
    ScratchFolder folder;
    for (const auto& c : cases) {
        const std::string path = folder.Path(c.name);
        WriteBytes(path, c.bytes);
        for (const TextureSides sides : {TextureSides{kWidth, kHeight}, TextureSides{13, 9}, TextureSides{80, 50}}) {
            SCOPED_TRACE(std::string(c.name) + " to " + std::to_string(sides.width) + " x " + std::to_string(sides.height));
            const FittedPicture decoded = DecodePictureToFit(path, [&](std::int32_t, std::int32_t) { return sides; });
            const auto want = reference(c.bytes, sides);
            ASSERT_TRUE(decoded.pixels);
            ASSERT_TRUE(want);
            ASSERT_EQ(decoded.pixels->width, want->width);
            ASSERT_EQ(decoded.pixels->height, want->height);
            for (int y = 0; y < want->height; ++y)
                ASSERT_EQ(std::memcmp(decoded.pixels->PixelPtr(0, y), want->PixelPtr(0, y), static_cast<std::size_t>(want->width) * 4), 0)
                    << "row " << y;
        }
    }
}

Rgba RowsPattern(int x, int y) {
    return Rgba{static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 11), static_cast<std::uint8_t>(x * y),
                static_cast<std::uint8_t>(x * 5 + y)};
}
Rgba RowsPatternWithoutAlpha(int x, int y) {
    Rgba c = RowsPattern(x, y);
    c[3] = 0;
    return c;
}

// Every depth and kind of picture a PNG, GIF or BMP decodes to comes out exactly as the
// whole conversion gave it, at the picture's own size, smaller and larger.
TEST(DecodePictureToFitRows, EveryDepthScalesAsTheWholeConversionDid) {
    const auto pattern = RowsPattern;
    const auto padded = RowsPatternWithoutAlpha;
    const std::vector<RowsCase> cases = {
        {"1-bit.png", EncodeIndexed(FIF_PNG, 1, false)},
        {"4-bit-transparent.png", EncodeIndexed(FIF_PNG, 4, true)},
        {"8-bit-transparent.png", EncodeIndexed(FIF_PNG, 8, true)},
        {"8-bit.png", EncodeIndexed(FIF_PNG, 8, false)},
        {"16-bit-grey.png", EncodeGrey16Png(kWidth, kHeight, [](int x, int y) { return static_cast<std::uint16_t>(x * 1771 + y * 97); })},
        {"48-bit.png", EncodeRaw(FIT_RGB16, 48, FIF_PNG)},
        {"64-bit.png", EncodeRaw(FIT_RGBA16, 64, FIF_PNG)},
        {"24-bit.png", EncodePicture(FIF_PNG, kWidth, kHeight, false, pattern)},
        {"32-bit.png", EncodeRgbaPng(kWidth, kHeight, pattern)},
        {"transparent.gif", EncodeIndexed(FIF_GIF, 8, true)},
        {"opaque.gif", EncodeIndexed(FIF_GIF, 8, false)},
        {"1-bit.bmp", EncodeIndexed(FIF_BMP, 1, false)},
        {"4-bit.bmp", EncodeIndexed(FIF_BMP, 4, false)},
        {"8-bit.bmp", EncodeIndexed(FIF_BMP, 8, false)},
        {"8-bit-runs.bmp", RunsEndingWithThePicture()},
        {"555.bmp", EncodeRaw(FIT_BITMAP, 16, FIF_BMP, FI16_555_RED_MASK, FI16_555_GREEN_MASK, FI16_555_BLUE_MASK)},
        {"565.bmp", EncodeRaw(FIT_BITMAP, 16, FIF_BMP, FI16_565_RED_MASK, FI16_565_GREEN_MASK, FI16_565_BLUE_MASK)},
        {"24-bit.bmp", EncodePicture(FIF_BMP, kWidth, kHeight, false, pattern)},
        {"32-bit-padded.bmp", EncodePicture(FIF_BMP, kWidth, kHeight, true, padded)},
        {"32-bit.bmp", EncodePicture(FIF_BMP, kWidth, kHeight, true, pattern)},
    };
    ExpectScaledAs(cases, ScaledAfterAWholeConversion);
}

// BMPs of the newer info headers, which only SDL reads, of every depth and packing come
// out exactly as SDL's conversion of the whole surface gave them.
TEST(DecodePictureToFitRows, BmpsOnlySdlReadsScaleAsItsWholeConversionDid) {
    const std::vector<RowsCase> cases = {
        {"1-bit-v5.bmp", WithV5InfoHeader(EncodeIndexed(FIF_BMP, 1, false))},
        {"4-bit-v5.bmp", WithV5InfoHeader(EncodeIndexed(FIF_BMP, 4, false))},
        {"8-bit-v5.bmp", WithV5InfoHeader(EncodeIndexed(FIF_BMP, 8, false))},
        {"8-bit-runs-v5.bmp", WithV5InfoHeader(RunsEndingWithThePicture())},
        {"4-bit-runs-v5.bmp", WithV5InfoHeader(RunsOfFourBits())},
        {"24-bit-v5.bmp", WithV5InfoHeader(EncodePicture(FIF_BMP, kWidth, kHeight, false, RowsPattern))},
        {"32-bit-v5.bmp", EncodeBmpV5(kWidth, kHeight, RowsPattern)},
        {"32-bit-padded-v5.bmp", EncodeBmpV5(kWidth, kHeight, RowsPatternWithoutAlpha)},
    };
    for (const auto& c : cases) {
        FIMEMORY* memory = FreeImage_OpenMemory(const_cast<BYTE*>(c.bytes.data()), static_cast<DWORD>(c.bytes.size()));
        FIBITMAP* library = FreeImage_LoadFromMemory(FIF_BMP, memory, 0);
        EXPECT_EQ(library, nullptr) << c.name << ": the image library reads it, not SDL";
        FreeImage_Unload(library);
        FreeImage_CloseMemory(memory);
    }
    ExpectScaledAs(cases, ScaledAfterSdlsWholeConversion);
}

}  // namespace
}  // namespace korvelle_test
