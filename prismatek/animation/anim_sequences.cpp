// An entity's animation sequences: starting, setting and asking about the animation it
// plays, and naming new sequences within the frames it has. The world update steps the
// animation (prismatek/core/world_update.cpp); posing is TAnimation's.
//
// A sequence number that names no sequence is refused everywhere: the setters change
// nothing and the queries answer 0, so no table is read past its end.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "prismatek/animation/anim_sequences.h"
#include "prismatek/animation/animation.h"
#include "prismatek/core/entity.h"

namespace prismatek {
namespace {

enum AnimMode { kSetTime = -1 };

// `time` wrapped by whole sequence lengths into first..last, as stepping by the length
// would: a time past last by an exact multiple lands on last, one before first by an exact
// multiple on first. Done with fmod so a huge time costs no more than a small one; a time
// that is not finite has no place in the sequence and becomes first.
float WrapTime(float time, int first, int last) {
    const double length = static_cast<double>(last) - static_cast<double>(first);
    if (!std::isfinite(time)) return static_cast<float>(first);
    if (length <= 0) return time;
    const double t = time;
    if (t > last) {
        const double over = std::fmod(t - last, length);
        return static_cast<float>(over == 0 ? last : last - length + over);
    }
    if (t < first) {
        const double under = std::fmod(first - t, length);
        return static_cast<float>(under == 0 ? first : first + length - under);
    }
    return time;
}

}  // namespace

int ClampFrame(std::int64_t frame) {
    if (frame > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (frame < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(frame);
}

int AddSequence(TEntity& entity, int first, int last) {
    // Both tables hold no_seqs + 1 entries before the new one, whatever a caller left.
    const auto count = static_cast<std::size_t>(std::max(entity.no_seqs, 0)) + 1;
    entity.anim_seqs_first.resize(count, 0);
    entity.anim_seqs_last.resize(count, 0);
    entity.anim_seqs_first.push_back(first);
    entity.anim_seqs_last.push_back(last);
    return ++entity.no_seqs;
}

bool TEntity::SequenceFrames(int sequence, int& first, int& last) const {
    if (sequence < 0) return false;
    const auto index = static_cast<std::size_t>(sequence);
    if (index >= anim_seqs_first.size() || index >= anim_seqs_last.size()) return false;
    first = anim_seqs_first[index];
    last = anim_seqs_last[index];
    return true;
}

int TEntity::Animate(int mode, float speed, int sequence, int transition) {
    int first = 0, last = 0;
    if (!SequenceFrames(sequence, first, last)) return 0;
    anim_mode = mode;
    anim_speed = speed;
    anim_seq = sequence;
    anim_trans = transition;
    anim_time = static_cast<float>(first);
    anim_update = 1;
    // While a transition runs, anim_time holds its blend weight.
    if (transition > 1) anim_time = 0.0f;
    return 0;
}

int TEntity::SetAnimTime(float time, int sequence) {
    int first = 0, last = 0;
    if (!SequenceFrames(sequence, first, last)) return 0;
    anim_mode = kSetTime;
    anim_speed = 0.0f;
    anim_seq = sequence;
    anim_trans = 0;
    anim_update = 0;
    const float t = WrapTime(static_cast<float>(first) + time, first, last);
    TAnimation::AnimateMesh(weak_from_this().lock(), t, first, last);
    anim_time = t;
    return 0;
}

int TEntity::AnimSeq() const { return anim_seq; }

int TEntity::AnimLength() const {
    int first = 0, last = 0;
    if (!SequenceFrames(anim_seq, first, last)) return 0;
    return ClampFrame(static_cast<std::int64_t>(last) - first);
}

float TEntity::AnimTime() const {
    int first = 0, last = 0;
    if (anim_trans > 0 || !SequenceFrames(anim_seq, first, last)) return 0.0f;
    if (anim_mode > 0 || anim_mode == kSetTime) return anim_time - static_cast<float>(first);
    return 0.0f;
}

int TEntity::Animating() const { return anim_trans > 0 || anim_mode > 0 ? 1 : 0; }

int TEntity::ExtractAnimSeq(int first_frame, int last_frame, int base_sequence) {
    int base_first = 0, base_last = 0;
    if (!SequenceFrames(base_sequence, base_first, base_last)) return 0;
    // Frames count from the start of the base sequence; sequence 0 starts at frame 0.
    const std::int64_t offset = base_sequence != 0 ? base_first : 0;
    return AddSequence(*this, ClampFrame(first_frame + offset), ClampFrame(last_frame + offset));
}

}  // namespace prismatek
