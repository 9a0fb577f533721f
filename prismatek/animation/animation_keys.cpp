#include "prismatek/animation/animation_keys.h"

#include <algorithm>
#include <cstddef>

namespace prismatek {

namespace {

// Calls `visit` with each of the record's arrays and the matching array of `other`, in
// the order flags, px, py, pz, sx, sy, sz, qw, qx, qy, qz.
template <typename Keys, typename Other, typename Visit>
void ForEachArray(Keys& keys, Other& other, Visit visit) {
    visit(keys.flags, other.flags);
    visit(keys.px, other.px), visit(keys.py, other.py), visit(keys.pz, other.pz);
    visit(keys.sx, other.sx), visit(keys.sy, other.sy), visit(keys.sz, other.sz);
    visit(keys.qw, other.qw), visit(keys.qx, other.qx), visit(keys.qy, other.qy), visit(keys.qz, other.qz);
}

}  // namespace

TAnimationKeys::Ptr TAnimationKeys::Copy() const {
    // Copying the vectors copies their elements; nothing is shared with this record.
    return platform::New<TAnimationKeys>(*this);
}

void TAnimationKeys::SetFrames(int last_frame) {
    frames = std::max(last_frame, 0);
    const auto length = static_cast<std::size_t>(frames) + 1;
    ForEachArray(*this, *this, [length](auto& array, auto&) { array.resize(length, 0); });
}

void TAnimationKeys::ReserveFrames(int last_frame) {
    const auto length = static_cast<std::size_t>(std::max(last_frame, 0)) + 1;
    ForEachArray(*this, *this, [length](auto& array, auto&) { array.reserve(length); });
}

void TAnimationKeys::ShrinkToFrames() {
    ForEachArray(*this, *this, [](auto& array, auto&) { array.shrink_to_fit(); });
}

bool TAnimationKeys::HasKey(int frame, int kind) const {
    if (frame < 0 || static_cast<std::size_t>(frame) >= flags.size()) return false;
    return (flags[static_cast<std::size_t>(frame)] & kind) != 0;
}

void TAnimationKeys::ReplaceFrom(int at, const TAnimationKeys& other) {
    SetFrames(at);  // frames 0..at: a track too short is padded, a longer one cut
    const auto keep = static_cast<std::size_t>(frames);
    ForEachArray(*this, other, [keep](auto& array, const auto& appended) {
        array.resize(keep);
        array.insert(array.end(), appended.begin(), appended.end());
    });
    frames = static_cast<int>(flags.size()) - 1;
}

}  // namespace prismatek
