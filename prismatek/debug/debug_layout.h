#pragma once
// The text of the debug views. Every view first lays its lines out as (x, y, text) and
// then draws them, one TFlint2D::Text call a line, in the order laid out; a test reads the
// same lines without a display.
//
// Positions are pixels from the top-left corner of the current viewport to the top-left
// corner of the text. A line is its label and its value run together ("Red: 1.00000000"):
// nothing is aligned, padded or clipped.

#include <string>
#include <vector>

namespace prismatek {

struct TDebugLine {
    int x = 0;
    int y = 0;
    std::string text;

    bool operator==(const TDebugLine&) const = default;
};

class TDebugLayout {
public:
    void Add(int x, int y, std::string text);
    const std::vector<TDebugLine>& Lines() const { return lines_; }
    // Draws every line over the frame being drawn.
    void Draw() const;

private:
    std::vector<TDebugLine> lines_;
};

// Lays out with `fill` and draws what it laid out; answers 0, as the drawing views do.
template <class Fill>
int DrawLaidOut(Fill fill) {
    TDebugLayout layout;
    fill(layout);
    layout.Draw();
    return 0;
}

// Plain decimal: a minus sign when negative, no padding or separators.
std::string IntText(int value);
// Nine significant digits with the point always shown and trailing zeros kept (the
// value widened to double, "%#.9g"): 1.0 is "1.00000000", 1e10 is "1.00000000e+10".
std::string FloatText(float value);

}  // namespace prismatek
