#pragma once
// TAnimationKeys: the key frames of one bone, one array per component, all indexed by
// frame number. The loader writes the arrays directly, the animation reads them directly
// and sequence loading replaces them; the record itself only makes, sizes and copies them.
//
// The eleven arrays always have the same length, frames + 1 once the loader has sized them
// (SetFrames keeps that so). Frame f's entries say which kinds of key exist there (`flags`)
// and hold their values; an entry whose kind bit is clear means nothing and stays 0.

#include <memory>

#include "platform/memory.h"

namespace prismatek {

class TAnimationKeys {
public:
    using Ptr = std::shared_ptr<TAnimationKeys>;
    using IntArray = platform::CountedVector<int>;
    using FloatArray = platform::CountedVector<float>;

    // Bits of a flags entry: the kinds of key present at that frame.
    static constexpr int kPositionKey = 1;
    static constexpr int kScaleKey = 2;
    static constexpr int kRotationKey = 4;

    int frames = 0;  // the last frame the arrays cover
    IntArray flags = IntArray(1, 0);
    FloatArray px = FloatArray(1, 0.0f), py = FloatArray(1, 0.0f), pz = FloatArray(1, 0.0f);
    FloatArray sx = FloatArray(1, 0.0f), sy = FloatArray(1, 0.0f), sz = FloatArray(1, 0.0f);
    FloatArray qw = FloatArray(1, 0.0f), qx = FloatArray(1, 0.0f), qy = FloatArray(1, 0.0f),
               qz = FloatArray(1, 0.0f);

    // A record of its own with the same frame count and values: a copied bone's keys can
    // be edited or appended to without touching the source's.
    Ptr Copy() const;

    // Sets `frames` and sizes all eleven arrays to frames + 1 entries: entries past the old
    // end are 0 (no key there), entries past the new end are cut. A negative count is
    // taken as 0, so the arrays never become empty.
    void SetFrames(int last_frame);

    // Makes room in all eleven arrays for frames up to `last_frame` without changing
    // `frames`, so a later SetFrames up to it moves nothing. Room already held stays.
    void ReserveFrames(int last_frame);

    // Gives back the room the arrays hold past `frames`.
    void ShrinkToFrames();

    // True when frame `frame` holds a key of `kind` (one of the bits above). A frame
    // outside the arrays holds none.
    bool HasKey(int frame, int kind) const;

    // Replaces this record's frames from `at` on by all of `other`'s frames, so frame
    // at + j takes other's frame j; frames before `at` keep their keys, frames missing
    // between the old end and `at` are added without keys. `frames` becomes
    // at + other.frames.
    void ReplaceFrom(int at, const TAnimationKeys& other);
};

}  // namespace prismatek
