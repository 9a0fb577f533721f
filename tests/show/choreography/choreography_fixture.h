#pragma once
// The show's scene without a display (support/show_scene.h) with picture elements and
// backgrounds made in memory and put on show.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "prismatek/core/global.h"
#include "prismatek/surfaces/brush.h"
#include "prismatek/surfaces/surface.h"
#include "prismatek/surfaces/texture.h"
#include "show/choreography/element.h"
#include "show/choreography/background.h"
#include "show/choreography/image_set.h"
#include "show/base/state.h"
#include "support/show_scene.h"

namespace korvelle_test {

using namespace korvelle;

struct Place {
    float x, y, z;
};

class ChoreographyTest : public ShowSceneTest {
protected:
    std::shared_ptr<TElement> MakeElement(const std::string& name, int width = 8, int height = 8) {
        auto element = std::make_shared<TElement>(show);
        // As if the picture had just been decoded at these sides.
        auto pixmap = platform::TPixmap::Create(width, height, platform::PixelFormat::RGBA8888);
        pixmap->Clear(0xFFFFFFFF);
        EXPECT_EQ(element->init(korvelle::ScaledPicture(pixmap, width, height), name), 1);
        return element;
    }

    // A background of the set (the tools set's first is the transition background that a
    // leaving set brings in).
    std::shared_ptr<TBGElement> AddBackground(const std::shared_ptr<TImageSet>& set) {
        auto background = std::make_shared<TBGElement>(show);
        EXPECT_EQ(background->Init(Picture(8, 8), std::shared_ptr<TBGElement::OwnerList>(set, &set->backgrounds)), 1);
        return background;
    }

    // n pictures on show, named "p0", "p1", ...
    std::vector<std::shared_ptr<TElement>> ShowPictures(int n) {
        std::vector<std::shared_ptr<TElement>> elements;
        for (int i = 0; i < n; ++i) {
            elements.push_back(MakeElement("p" + std::to_string(i)));
            show.sets.ActiveImageSet->sprites.AddLast(elements.back());
        }
        show.sets.ActiveImageSet->displayRadius = static_cast<float>(n) / 3.14159265f;
        return elements;
    }

    static Place Local(const std::shared_ptr<TEntity>& e) { return {e->EntityX(0), e->EntityY(0), e->EntityZ(0)}; }
    static Place World(const std::shared_ptr<TEntity>& e) { return {e->EntityX(1), e->EntityY(1), e->EntityZ(1)}; }
};

// The largest angle, in degrees, between the world axes of `a` and those of `b`: 0 when
// the two are turned alike, whatever their places and scales.
inline float TurnGapDegrees(const prismatek::TEntity& a, const prismatek::TEntity& b) {
    double gap = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const float* u = a.mat.grid[axis];
        const float* v = b.mat.grid[axis];
        const double lengths = std::sqrt(double(u[0]) * u[0] + double(u[1]) * u[1] + double(u[2]) * u[2]) *
                               std::sqrt(double(v[0]) * v[0] + double(v[1]) * v[1] + double(v[2]) * v[2]);
        const double cosine = (double(u[0]) * v[0] + double(u[1]) * v[1] + double(u[2]) * v[2]) / lengths;
        gap = std::max(gap, std::acos(std::clamp(cosine, -1.0, 1.0)) * 180.0 / 3.14159265358979);
    }
    return static_cast<float>(gap);
}

inline void ExpectPlace(Place actual, Place expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace korvelle_test
