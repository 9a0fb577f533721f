#pragma once
// TUtility: the easing step the show moves its elements with.

namespace prismatek {

class TUtility {
public:
    // One step of `current` towards `target` by the fraction `rate`.
    static float UpdateValue(float current, float target, float rate) { return current + (target - current) * rate; }
};

}  // namespace prismatek
