#pragma once
// TAnimationKeys: the key frames of one bone, one array per component, all indexed by
// frame number. The loader writes the arrays directly, the animation reads them directly
// and sequence loading replaces them; the record itself only makes and copies them.
//
// The arrays always have the same length, frames + 1 once the loader has sized them.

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
};

}  // namespace prismatek
