#pragma once
// A drawable entity kind for render-pass tests, and a fixture with an 800 x 600 display
// size for tests that need one but no display.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "prismatek/core/camera.h"
#include "prismatek/core/drawable.h"
#include "prismatek/core/global.h"
#include "prismatek/surfaces/brush.h"
#include "support/engine_test.h"
#include "support/geometry.h"

namespace korvelle_test {

// Culled as a sphere of cull_radius around its position (scaled like a mesh's), blended
// while its brush alpha is below 1 or it is fading, and drawn by `draw`, which defaults to
// appending its name to `draw_log`.
class TTestDrawable : public TEntity, public TDrawable {
public:
    int bounds_calls = 0;
    int faced = 0;
    TMatrix faced_with;
    std::vector<std::string>* draw_log = nullptr;
    std::function<void(TTestDrawable&)> draw;

    static std::shared_ptr<TTestDrawable> Create(const std::string& name, std::vector<std::string>* log,
                                                 const std::shared_ptr<TEntity>& parent = nullptr) {
        auto d = platform::New<TTestDrawable>();
        d->class_name = "Mesh";
        d->name = name;
        d->draw_log = log;
        d->cull_radius = 1.0f;
        d->JoinWorld(parent);
        return d;
    }

    std::shared_ptr<TEntity> CopyEntity(const std::shared_ptr<TEntity>& parent) override {
        auto copy = platform::New<TTestDrawable>();
        CopyBase(copy, parent);
        return copy;
    }
    int Update() override {
        if (draw) {
            draw(*this);
        } else if (draw_log) {
            draw_log->push_back(name);
        }
        return 0;
    }
    int Alpha() override { return (brush && brush->alpha < 1.0f) || fade_alpha != 0.0f ? 1 : 0; }
    bool BoundsCentre(float& x, float& y, float& z) const override {
        x = y = z = 0.0f;
        return true;
    }
    void GetBounds() override { ++bounds_calls; }
    void FaceCamera(const TMatrix& camera_mat) override {
        ++faced;
        faced_with = camera_mat;
        if (draw_log) draw_log->push_back("face " + name);
    }
};

class RenderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        TGlobal::width = 800;
        TGlobal::height = 600;
    }

    // A camera at the origin looking along +z over the whole 800 x 600 display.
    static std::shared_ptr<TCamera> Camera(float near = 1.0f, float far = 1000.0f) {
        auto camera = TCamera::CreateCamera(nullptr);
        camera->CameraRange(near, far);
        return camera;
    }
};

}  // namespace korvelle_test
