#pragma once
// Tests of picking and collisions build entities in the one program-wide world, with the
// engine reset around each test; freeing every entity must leave the pick list and the
// type lists empty.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "prismatek/collision/pick.h"
#include "prismatek/core/camera.h"
#include "prismatek/core/collision_pair.h"
#include "prismatek/core/global.h"
#include "prismatek/core/pivot.h"
#include "prismatek/meshes/mesh.h"
#include "support/engine_test.h"

namespace korvelle_test {

using Corner = std::array<float, 3>;

class CollisionWorld : public EngineTest {
protected:
    void TearDown() override {
        while (auto e = TEntity::entity_list.First()) e->FreeEntity();
        EXPECT_TRUE(TPick::ent_list.Empty());
        for (const auto& slot : TCollisionPair::ent_lists) {
            if (slot) {
                EXPECT_TRUE(slot->Empty());
            }
        }
        EngineTest::TearDown();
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

}  // namespace korvelle_test
