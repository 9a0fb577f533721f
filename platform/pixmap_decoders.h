#pragma once
// The decoders that turn a file's bytes into a TPixmap, asked in turn until one yields a
// buffer or refuses the bytes for all. Each decoder refuses what it does not recognise
// (Null), never guesses; a picture without alpha comes out RGB888 and one with alpha
// RGBA8888, rows top-down.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/pixmap.h"

namespace platform {

using PixmapBytes = std::span<const std::uint8_t>;

// What a decoder made of the bytes: a buffer, or none. A refusal is final when the
// decoder knows the picture and refuses it past bounds every decoder keeps to, so that
// no later decoder reads the file again only to refuse it too.
struct PixmapVerdict {
    PixmapVerdict(std::shared_ptr<TPixmap> made = nullptr) : pixels(std::move(made)) {}
    static PixmapVerdict RefusedForAll();

    std::shared_ptr<TPixmap> pixels;
    bool final = false;
};
using PixmapDecoder = std::function<PixmapVerdict(PixmapBytes)>;

class TPixmapDecoders {
public:
    // A decoder registered later is asked earlier, so one added for a format takes
    // precedence over those that were there.
    void Register(std::string name, PixmapDecoder decode);
    // The first buffer a decoder yields; Null when none reads the bytes, or one refuses
    // them for all.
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
// picture over TPixmap's limits before it decodes the pixels. The image library's decoder
// decodes a JPEG once through libjpeg, on the bounds below, pixel for pixel as the library
// would; it hands the library only a JPEG whose colours libjpeg does not know.
std::shared_ptr<TPixmap> DecodeTga(PixmapBytes bytes);
std::shared_ptr<TPixmap> DecodeWithFreeImage(PixmapBytes bytes);
// The image library's decoder as the program's chain asks it: a JPEG that libjpeg
// refuses (past the bounds below, or unreadable) is refused for all, since the JPEG
// decoder after it would read it through the same libjpeg on the same bounds.
PixmapVerdict JudgeWithFreeImage(PixmapBytes bytes);
std::shared_ptr<TPixmap> DecodeJpeg(PixmapBytes bytes);
std::shared_ptr<TPixmap> DecodePng(PixmapBytes bytes);
std::shared_ptr<TPixmap> DecodeBmp(PixmapBytes bytes);

// A BMP as SDL's reader holds it (the forms the image library refuses: the newer info
// headers, run-length packing, 1-bit pictures), its rows brought to RGB or RGBA one at a
// time as they are asked for: the picture is held once, at the depth SDL reads it to
// (a byte a pixel when it is paletted). The rows are those SDL's conversion of the whole
// surface gives. SDL's reader and conversion share a cache of pixel formats across the
// process without a lock, so one BmpRows lives at a time: another Read waits until the
// one before is gone.
class BmpRows {
public:
    // Null when the header claims a picture over TPixmap's limits, or one its bytes
    // cannot fill, or SDL cannot read it.
    static std::unique_ptr<BmpRows> Read(PixmapBytes bytes);
    ~BmpRows();
    BmpRows(const BmpRows&) = delete;
    BmpRows& operator=(const BmpRows&) = delete;

    int Width() const;
    int Height() const;
    // Rows of 4 bytes a pixel, R, G, B, A, when the picture has alpha; else 3, R, G, B.
    bool HasAlpha() const;
    // Row y from the top, valid until the next call; Null when SDL fails to convert it.
    const std::uint8_t* Row(int y);

private:
    struct Surfaces;
    explicit BmpRows(std::unique_ptr<Surfaces> surfaces);
    std::unique_ptr<Surfaces> surfaces_;
};

// Takes a JPEG's rows as libjpeg decodes them.
class JpegRowSink {
public:
    virtual ~JpegRowSink() = default;
    // What libjpeg will hold for the picture (a multi-scan picture's coefficients, whole),
    // told once, after the header is read and before libjpeg allocates it.
    virtual void Holds(std::size_t /*bytes*/) {}
    // The decoded size, told before any row; false stops the decode.
    virtual bool Begin(int width, int height) = 0;
    // The next row from the top: width x 4 bytes R, G, B, A (A is 255) for
    // DecodeJpegCovering.
    virtual void Row(const std::uint8_t* pixels) = 0;
    // After the last row of a damaged picture: the text of libjpeg's first warning.
    virtual void Damaged(const char* /*warning*/) {}
    // Asked between rows of libjpeg's work, reading scans and making rows alike: true ends
    // the decode there, with no picture (the show is ending, or no longer wants it).
    virtual bool StopRequested() { return false; }
};
// Bounds on what a JPEG may cost libjpeg, whichever decoder asks, counted in coefficients
// passed over (about 0.6 ns each on a desktop core). A scan's cost for each block it
// covers: kJpegCostOfAScan for the visit, whatever its band, which is most of what a
// narrow scan costs; each coefficient of its band, kJpegCostOfADecision when arithmetic
// coding may spend a decision on it without a bit of data, and kJpegCostOfFirstDcValues
// coefficients more for a first scan of DC values (an arithmetic-coded DC difference
// takes up to thirty decisions); an arithmetic refinement also walks back from the band's
// end to the block's last nonzero coefficient, up to Se steps. A sequential scan costs
// kJpegCostOfAPass coefficients. A scan that codes a bit some earlier scan coded ends the
// decode: a progression codes each bit once. The scans of a picture may cost
// kJpegCostOfAnyBlock for each block, and kJpegCostAByteOfScansPays more for each byte of
// its scans, up to kJpegMostScanCost, what the richest progressions cost at the pixel
// limit (5,120 for each 8 x 8 pixels, about 6.5 s); those of a small picture
// kJpegFlatScanCost; in kJpegMaxScans scans at most. For each 8 x 8 pixels of colours
// halved both ways, an encoder's progressive script costs 430 (1,200 in arithmetic
// coding), an optimising encoder's scan search up to 530, 99 scans 3,300 in arithmetic
// coding, and a progression refined bit by bit to the last (Al 10 down to 0) 1,650 in
// Huffman coding and 4,800 in arithmetic coding; on full colours 3,300 and 9,600, on grey
// 1,100 and 3,200. So the deepest arithmetic progressions of full colours show up to
// about 70 megapixels.
constexpr long long kJpegCostOfAScan = 16;
constexpr long long kJpegCostOfADecision = 3;
constexpr long long kJpegCostOfFirstDcValues = 32;
constexpr long long kJpegCostOfAPass = 64 + kJpegCostOfFirstDcValues;
constexpr long long kJpegCostOfAnyBlock = 1024;
constexpr long long kJpegCostAByteOfScansPays = 16384;
constexpr long long kJpegMostScanCost = TPixmap::kMaxPixels / 64 * 5120;
constexpr long long kJpegFlatScanCost = 1LL << 24;
constexpr long long kJpegMaxScans = 500;
// Blocks an arithmetic-coded picture of several scans may have for each byte of its scans
// (a Huffman-coded one spends a bit a block at least, so has 8 at most): libjpeg holds
// such a picture's coefficients whole, 128 bytes a block, so no file of 64 KiB or less
// makes it hold more than 128 MiB.
constexpr long long kJpegArithmeticBlocksPerByte = 16;

// What became of a JPEG handed to DecodeJpegCovering.
enum class JpegDecode {
    Decoded,      // every row went to the sink, and libjpeg met no damage
    Damaged,      // every row went to the sink, libjpeg going past damaged data (the rows
                  // it had no data for as it leaves them), and the sink told the warning
    Refused,      // no JPEG libjpeg can read, one past the bounds, or one that met a
                  // warning at nearly every block: no decoder should try it
    Unsupported,  // within the bounds, but its colours are none libjpeg knows (neither
                  // grey, YCbCr, RGB, CMYK nor YCCK), or the sink refused its size
    Stopped,      // the sink asked the decode to stop before it ended: nothing is known
                  // of the picture
};

// A JPEG decoded at the smallest of the scales 1/8, 1/4, 1/2 whose sides still cover
// coverWidth x coverHeight (full size when none does), its rows handed to the
// sink. Every row goes through one row of memory: the picture is never held whole. It is
// decoded as the image library decodes JPEGs by default, so it looks the same (inks, CMYK
// or YCCK, shown as the library shows them). An
// Unsupported picture is known to keep to the bounds above (every scan of a multi-scan
// picture has been charged before a row is made), so another decoder may take it on.
JpegDecode DecodeJpegCovering(PixmapBytes bytes, int coverWidth, int coverHeight, JpegRowSink& sink);

// A JPEG decoded whole to RGB888 on the same terms, pixel for pixel as the image library
// decodes it by default; `pixels` is Null unless Decoded or Damaged.
struct JpegPicture {
    JpegDecode outcome = JpegDecode::Refused;
    std::shared_ptr<TPixmap> pixels;
};
JpegPicture DecodeJpegLikeTheImageLibrary(PixmapBytes bytes);

// Whether a decoder without bounds of its own (the image library's) may be handed the
// JPEG: what DecodeJpegCovering refuses, it refuses, on the same checks. Its frame and
// coefficients are told from the header; every scan of a multi-scan picture is read,
// charged to the budgets, so a progressive picture that passes has been read once more
// than the decoder will read it. No pixels are made.
bool JpegKeepsToBounds(PixmapBytes bytes);

}  // namespace platform
