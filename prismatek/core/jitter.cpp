/*
 * Fixed tables of sub-pixel sample offsets for accumulation passes, one per supported sample
 * count, handed out as read-only spans by JitterTable. Every offset lies between 0 and 1 on both
 * axes, and the tables live for the whole program, so a returned span never dangles.
 */
#include "prismatek/core/jitter.h"

namespace prismatek {
namespace {

// Spread evenly over the pixel so the averaged passes cover it without a visible pattern.
constexpr TJitterOffset kJitter2[] = {{0.25f, 0.75f}, {0.75f, 0.25f}};
constexpr TJitterOffset kJitter3[] = {
    {0.5033922635f, 0.8317967229f}, {0.7806016275f, 0.2504380877f}, {0.2261828938f, 0.4131553612f}};
// Four offsets: each x in {0.125, 0.375, 0.625, 0.875} once, each y in {0.25, 0.75} twice.
constexpr TJitterOffset kJitter4[] = {{0.375f, 0.25f}, {0.125f, 0.75f}, {0.875f, 0.25f}, {0.625f, 0.75f}};
constexpr TJitterOffset kJitter5[] = {{0.5f, 0.5f}, {0.3f, 0.1f}, {0.7f, 0.9f}, {0.9f, 0.3f}, {0.1f, 0.7f}};
constexpr TJitterOffset kJitter6[] = {{0.4646464646f, 0.4646464646f}, {0.1313131313f, 0.7979797979f},
                                      {0.5353535353f, 0.8686868686f}, {0.8686868686f, 0.5353535353f},
                                      {0.7979797979f, 0.1313131313f}, {0.2020202020f, 0.2020202020f}};
// Eight offsets whose x values, and separately whose y values, are the eight odd sixteenths, so no
// column or row of the pixel is sampled twice.
constexpr TJitterOffset kJitter8[] = {{0.5625f, 0.4375f}, {0.0625f, 0.9375f}, {0.3125f, 0.6875f},
                                      {0.6875f, 0.8125f}, {0.8125f, 0.1875f}, {0.9375f, 0.5625f},
                                      {0.4375f, 0.0625f}, {0.1875f, 0.3125f}};
// Nine offsets: x takes 1/6, 1/2 and 5/6 three times each, while the nine y values are the odd
// eighteenths from 1/18 to 17/18, each once.
constexpr TJitterOffset kJitter9[] = {{0.5f, 0.5f},
                                      {0.1666666666f, 0.9444444444f},
                                      {0.5f, 0.1666666666f},
                                      {0.5f, 0.8333333333f},
                                      {0.1666666666f, 0.2777777777f},
                                      {0.8333333333f, 0.3888888888f},
                                      {0.1666666666f, 0.6111111111f},
                                      {0.8333333333f, 0.7222222222f},
                                      {0.8333333333f, 0.0555555555f}};
// Twelve offsets: x takes each odd twelfth twice, y each odd eighth three times.
constexpr TJitterOffset kJitter12[] = {{0.4166666666f, 0.625f}, {0.9166666666f, 0.875f}, {0.25f, 0.375f},
                                       {0.4166666666f, 0.125f}, {0.75f, 0.125f},         {0.0833333333f, 0.125f},
                                       {0.75f, 0.625f},         {0.25f, 0.875f},         {0.5833333333f, 0.375f},
                                       {0.9166666666f, 0.375f}, {0.0833333333f, 0.625f}, {0.583333333f, 0.875f}};
// Sixteen offsets: x takes each odd eighth four times and y each odd sixteenth twice.
constexpr TJitterOffset kJitter16[] = {{0.375f, 0.4375f}, {0.625f, 0.0625f}, {0.875f, 0.1875f}, {0.125f, 0.0625f},
                                       {0.375f, 0.6875f}, {0.875f, 0.4375f}, {0.625f, 0.5625f}, {0.375f, 0.9375f},
                                       {0.625f, 0.3125f}, {0.125f, 0.5625f}, {0.125f, 0.8125f}, {0.375f, 0.1875f},
                                       {0.875f, 0.9375f}, {0.875f, 0.6875f}, {0.125f, 0.3125f}, {0.625f, 0.8125f}};

}  // namespace

std::span<const TJitterOffset> JitterTable(int samples) {
    // Only the listed counts have tables; 7, 10 or 0 fall to the default, and a caller looping
    // over the empty span makes no passes.
    switch (samples) {
        case 1:
        case 2: return kJitter2;
        case 3: return kJitter3;
        case 4: return kJitter4;
        case 5: return kJitter5;
        case 6: return kJitter6;
        case 8: return kJitter8;
        case 9: return kJitter9;
        case 12: return kJitter12;
        case 16: return kJitter16;
        default: return {};
    }
}

}  // namespace prismatek
