#pragma once
// TFlint2D: 2D over or between 3D frames. Text writes a line over the 3D picture without
// leaving the engine's 3D state; BeginSlate2D brings back the platform's 2D state (saved
// when the display opened) for the platform's own 2D drawing, and EndSlate2D saves it
// again and re-establishes the 3D state. The two alternate, BeginSlate2D first; engine
// drawing (RenderWorld, Text) happens outside such a bracket.

#include <string>

namespace prismatek {

class TFlint2D {
public:
    TFlint2D() = delete;

    // (x, y): the text's top-left corner in pixels from the viewport's top-left corner.
    static int Text(int x, int y, const std::string& text);
    static int BeginSlate2D();
    static int EndSlate2D();
};

}  // namespace prismatek
