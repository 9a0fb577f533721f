#pragma once
// Opens the platform display once for a suite of upload tests. Without a display the
// tests are skipped, unless the test script promised one (KORVELLE_REQUIRE_DISPLAY).

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/display.h"
#include "platform/gl.h"

namespace prismatek::testing {

constexpr int kDisplayWidth = 256;
constexpr int kDisplayHeight = 128;

inline bool OpenTestDisplay() {
    return platform::OpenDisplay({.width = kDisplayWidth, .height = kDisplayHeight, .accumulation = false});
}

// For a test's SetUp: true when the test can go on.
inline bool RequireDisplay(bool open) {
    if (open) return true;
    if (std::getenv("KORVELLE_REQUIRE_DISPLAY")) ADD_FAILURE() << "the virtual display could not be opened";
    return false;
}

}  // namespace prismatek::testing
