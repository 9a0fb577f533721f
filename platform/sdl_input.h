#pragma once
// The real keyboard and mouse: SDL's events, taken in before every query.

#include "platform/input.h"

namespace platform {

class SdlInput final : public TInputState {
protected:
    void Pump() override;
    void ApplyPointerVisible(bool visible) override;
};

}  // namespace platform
