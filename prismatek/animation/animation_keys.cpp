#include "prismatek/animation/animation_keys.h"

namespace prismatek {

TAnimationKeys::Ptr TAnimationKeys::Copy() const {
    // Copying the vectors copies their elements; nothing is shared with this record.
    return platform::New<TAnimationKeys>(*this);
}

}  // namespace prismatek
