#pragma once
// The debug views keep class-level state; every test starts from a program that has not
// inspected anything, in an empty world, and leaves it so.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input.h"
#include "prismatek/core/render_fixture.h"
#include "prismatek/debug/debug.h"
#include "prismatek/surfaces/texture.h"

namespace prismatek::testing {

class DebugTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        TDebug::ResetState();
    }
    void TearDown() override {
        TDebug::ResetState();
        const std::vector<TTexture::Ptr> textures(TTexture::tex_list.begin(), TTexture::tex_list.end());
        for (const auto& texture : textures) texture->FreeTexture();
        RenderTest::TearDown();
    }

    platform::ScriptedInput keys;
};

// The text laid out at (x, y), or "(none)".
inline std::string TextAt(const TDebugLayout& layout, int x, int y) {
    for (const auto& line : layout.Lines())
        if (line.x == x && line.y == y) return line.text;
    return "(none)";
}

}  // namespace prismatek::testing

namespace prismatek {
// Failure messages show a line as (x, y, "text").
inline void PrintTo(const TDebugLine& line, std::ostream* out) {
    *out << "(" << line.x << ", " << line.y << ", \"" << line.text << "\")";
}
}  // namespace prismatek
