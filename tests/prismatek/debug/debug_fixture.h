#pragma once
// The debug views keep class-level state; every test starts from an engine that has not
// inspected anything and leaves it so.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "platform/input.h"
#include "prismatek/core/camera.h"
#include "prismatek/core/global.h"
#include "prismatek/debug/debug.h"
#include "support/engine_test.h"
#include "support/geometry.h"

namespace korvelle_test {

// The engine and the debug views as a program starts them, and the keys the inspector reads.
// The engine reset empties the debug views' state too.
class DebugStateTest : public EngineTest {
protected:
    platform::ScriptedInput keys;
};

// Without a display, for an 800 x 600 one.
class DebugTest : public DebugStateTest {
protected:
    void SetUp() override {
        DebugStateTest::SetUp();
        TGlobal::width = 800;
        TGlobal::height = 600;
    }

    // A camera at the origin looking along +z over the whole display.
    static std::shared_ptr<TCamera> Camera() {
        auto camera = TCamera::CreateCamera(nullptr);
        camera->CameraRange(1, 1000);
        return camera;
    }
};

// The text laid out at (x, y), or "(none)".
inline std::string TextAt(const TDebugLayout& layout, int x, int y) {
    for (const auto& line : layout.Lines())
        if (line.x == x && line.y == y) return line.text;
    return "(none)";
}

}  // namespace korvelle_test

namespace prismatek {
// Failure messages show a line as (x, y, "text").
inline void PrintTo(const TDebugLine& line, std::ostream* out) {
    *out << "(" << line.x << ", " << line.y << ", \"" << line.text << "\")";
}
}  // namespace prismatek
