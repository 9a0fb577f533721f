#pragma once
// The fixture of every test that draws on a real display. Where no display can be opened
// the test is skipped, unless the test script has started a virtual display
// (KORVELLE_REQUIRE_DISPLAY): the display is then known to be there, and not opening it is
// a failure. Each test starts and ends with no GL error pending.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/display.h"
#include "platform/gl.h"

namespace korvelle_test {

inline bool DisplayPromised() { return std::getenv("KORVELLE_REQUIRE_DISPLAY") != nullptr; }

// The renderer of every test that draws: the test script's software renderer, drawing on
// the test's own thread. Its worker threads, left waiting while the display stays open to
// the end of the process, were still there when the leak checker stopped every thread at
// exit to scan them, and under load the checker now and then crashed on them. Set before
// the first display opens; a value already in the environment is kept.
inline void UseTestRenderer() {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("LP_NUM_THREADS", "0", 0);
}

// `Fixture` is the fixture whose state the test needs besides the display (the engine's,
// for engine tests); it is set up once the display is open and torn down before it closes.
template <class Fixture = ::testing::Test>
class GLTestOn : public Fixture {
protected:
    virtual platform::DisplayRequest Request() const { return {.width = 320, .height = 240}; }
    // Opens the display for one test and answers whether one is open; CloseDisplay closes
    // it after the test.
    virtual bool OpenDisplay() { return platform::OpenDisplay(Request()); }
    virtual void CloseDisplay() { platform::CloseDisplay(); }

    void SetUp() override {
        UseTestRenderer();
        if (!OpenDisplay()) {
            if (!DisplayPromised()) GTEST_SKIP() << "no display can be opened here";
            // A virtual display busy with many test programs now and then refuses one.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            if (!OpenDisplay()) FAIL() << "the virtual display could not be opened";
        }
        while (glGetError() != GL_NO_ERROR) {
        }
        Fixture::SetUp();
    }
    void TearDown() override {
        if (!platform::GLReady()) return;  // skipped, or the test closed the display
        Fixture::TearDown();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        CloseDisplay();
    }
};

using GLTest = GLTestOn<>;

}  // namespace korvelle_test
