// The key-track record: a new record, deep copies, and the sizing and appending that the
// loader and sequence loading rely on to keep the eleven arrays in step.

#include <gtest/gtest.h>

#include <cstddef>

#include "prismatek/animation/animation_keys.h"

namespace korvelle_test {
namespace {

using namespace prismatek;

using Keys = TAnimationKeys;

// Every array of the record has `length` entries.
void ExpectLength(const Keys& keys, std::size_t length) {
    // The record holds flags plus ten value arrays, and all of them must stay the same length.
    EXPECT_EQ(keys.flags.size(), length);
    for (const auto* array : {&keys.px, &keys.py, &keys.pz, &keys.sx, &keys.sy, &keys.sz, &keys.qw, &keys.qx,
                              &keys.qy, &keys.qz})
        EXPECT_EQ(array->size(), length);
}

// A record of `frames` frames with a position key of x = base + f at every frame.
Keys PositionTrack(int frames, float base) {
    // SetFrames(frames) gives frames + 1 entries, so frame `frames` is a valid index.
    Keys keys;
    keys.SetFrames(frames);
    for (int f = 0; f <= frames; ++f) {
        keys.flags[f] = Keys::kPositionKey;
        keys.px[f] = base + static_cast<float>(f);
    }
    return keys;
}

TEST(AnimationKeys, ANewRecordHasOneFrameWithoutKeys) {
    Keys keys;
    // A fresh record already has frame 0, so its arrays are never empty.
    EXPECT_EQ(keys.frames, 0);
    ExpectLength(keys, 1);
    EXPECT_EQ(keys.flags[0], 0);
    EXPECT_FALSE(keys.HasKey(0, Keys::kPositionKey));
    auto copy = keys.Copy();
    EXPECT_EQ(copy->frames, 0);
    ExpectLength(*copy, 1);
}

// Frame 7 gets a second key kind on top of its position key, to check that combined flags are
// copied.
TEST(AnimationKeys, ACopySharesNothingWithItsSource) {
    Keys source = PositionTrack(30, 0);
    source.flags[7] = Keys::kPositionKey | Keys::kRotationKey;
    source.qz[7] = 0.5f;
    auto copy = source.Copy();
    EXPECT_EQ(copy->frames, 30);
    ExpectLength(*copy, 31);
    // kPositionKey | kRotationKey equals 5.
    EXPECT_EQ(copy->flags[7], 5);
    EXPECT_EQ(copy->qz[7], 0.5f);
    EXPECT_EQ(copy->px[12], 12.0f);

    // Writing to each side after the copy shows that the two do not share storage.
    copy->px[12] = -1;
    source.qz[7] = 2;
    EXPECT_EQ(source.px[12], 12.0f);
    EXPECT_EQ(copy->qz[7], 0.5f);
}

TEST(AnimationKeys, SetFramesSizesEveryArrayAndNewFramesHaveNoKey) {
    Keys keys = PositionTrack(3, 0);
    keys.SetFrames(10);
    EXPECT_EQ(keys.frames, 10);
    // Growing to 10 frames keeps frames 0 to 3, and frames 4 to 10 are added without flags.
    ExpectLength(keys, 11);
    EXPECT_TRUE(keys.HasKey(3, Keys::kPositionKey));
    EXPECT_FALSE(keys.HasKey(4, Keys::kPositionKey));
    EXPECT_EQ(keys.px[3], 3.0f);

    // A negative count is clamped to 0, leaving one entry.
    keys.SetFrames(-5);
    EXPECT_EQ(keys.frames, 0) << "the arrays never become empty";
    ExpectLength(keys, 1);
}

TEST(AnimationKeys, FramesOutsideTheArraysHoldNoKey) {
    Keys keys = PositionTrack(4, 0);
    EXPECT_TRUE(keys.HasKey(4, Keys::kPositionKey));
    EXPECT_FALSE(keys.HasKey(4, Keys::kRotationKey));
    // Frames below 0 or past the last entry, even very large ones, answer false instead of
    // indexing the arrays.
    for (int frame : {-1, 5, 1 << 30}) EXPECT_FALSE(keys.HasKey(frame, Keys::kPositionKey)) << frame;
}

TEST(AnimationKeys, ReplaceFromPutsTheOtherRecordAtTheGivenFrame) {
    struct Case {
        const char* what;
        int own_frames, at, other_frames;
    };
    // Worked case 2: a record of 10 frames, with 20 frames placed at 30, ends with 50 frames and
    // 51 entries. Frames 11 to 29 are padding, so px[29] is 0 and has no key. In case 3, frames 31
    // to 40 of the record are overwritten by the other record.
    const Case cases[] = {
        {"exactly at the last frame", 30, 30, 20},
        {"a track shorter than the sequence is padded", 10, 30, 20},
        {"a track longer than the sequence is cut", 40, 30, 20},
    };
    for (const Case& c : cases) {
        Keys keys = PositionTrack(c.own_frames, 0);
        const Keys other = PositionTrack(c.other_frames, 100);
        keys.ReplaceFrom(c.at, other);
        EXPECT_EQ(keys.frames, c.at + c.other_frames) << c.what;
        ExpectLength(keys, static_cast<std::size_t>(c.at + c.other_frames + 1));
        // Frame at - 1 keeps its own value when the record reached it, and is 0 when it was
        // padding.
        EXPECT_EQ(keys.px[c.at - 1], c.at - 1 < c.own_frames ? c.at - 1.0f : 0.0f) << c.what;
        EXPECT_EQ(keys.HasKey(c.at - 1, Keys::kPositionKey), c.at - 1 <= c.own_frames) << c.what;
        EXPECT_EQ(keys.px[c.at], 100.0f) << c.what << ": the other's frame 0 replaces frame " << c.at;
        // The other record's last frame, 100 + 20 = 120, lands at frame at + 20.
        EXPECT_EQ(keys.px[c.at + c.other_frames], 100.0f + c.other_frames) << c.what;
    }
}

}  // namespace
}  // namespace korvelle_test
