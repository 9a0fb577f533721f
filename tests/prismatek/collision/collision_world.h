#pragma once
// Tests of picking and collisions build entities in the one program-wide world; each test
// starts with the hooks installed and leaves the world, the pick state, the rules and the
// type lists empty.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "prismatek/collision/hooks.h"
#include "prismatek/collision/pick.h"
#include "prismatek/core/camera.h"
#include "prismatek/core/collision_pair.h"
#include "prismatek/core/global.h"
#include "prismatek/core/pivot.h"
#include "prismatek/meshes/mesh.h"

namespace prismatek::testing {

using Corner = std::array<float, 3>;

class CollisionWorld : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(TEntity::entity_list.Empty());
        InstallCollisionHooks();
    }

    void TearDown() override {
        while (auto e = TEntity::entity_list.First()) e->FreeEntity();
        EXPECT_TRUE(TPick::ent_list.Empty());
        TPick::ClearPicks();
        TPick::picked_x = TPick::picked_y = TPick::picked_z = 0;
        TPick::picked_nx = TPick::picked_ny = TPick::picked_nz = 0;
        TPick::picked_time = 0;
        TPick::picked_triangle = 0;
        TCollisionPair::list.Clear();
        for (auto& slot : TCollisionPair::ent_lists) {
            if (slot) {
                EXPECT_TRUE(slot->Empty());
            }
            slot = nullptr;
        }
        TEntity::hooks = {};
        TGlobal::hooks = {};
        TCamera::camera_pick = nullptr;
    }

    static std::shared_ptr<TPivot> Pivot(float x, float y, float z, const std::shared_ptr<TEntity>& parent = nullptr) {
        auto pivot = TPivot::CreatePivot(parent);
        pivot->PositionEntity(x, y, z, 1);
        return pivot;
    }

    // A pivot picked or hit as a sphere of the radius.
    static std::shared_ptr<TPivot> Ball(float x, float y, float z, float radius = 1) {
        auto ball = Pivot(x, y, z);
        ball->EntityRadius(radius, 0);
        ball->EntityPickMode(1, 0);
        return ball;
    }

    // A one-surface mesh of separate triangles, each front face where its corners run
    // clockwise as seen from its front (the engine's left-handed winding).
    static std::shared_ptr<TMesh> Triangles(const std::vector<std::array<Corner, 3>>& triangles) {
        auto mesh = TMesh::CreateMesh(nullptr);
        AddTriangles(*mesh->CreateSurface(), triangles);
        return mesh;
    }

    static void AddTriangles(TSurface& surface, const std::vector<std::array<Corner, 3>>& triangles) {
        for (const auto& tri : triangles) {
            int first = -1;
            for (const auto& c : tri) {
                const int v = surface.AddVertex(c[0], c[1], c[2]);
                if (first < 0) first = v;
            }
            surface.AddTriangle(first, first + 1, first + 2);
        }
    }

    static std::vector<std::shared_ptr<TEntity>> PickList() {
        return {TPick::ent_list.begin(), TPick::ent_list.end()};
    }
};

}  // namespace prismatek::testing
