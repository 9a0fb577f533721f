#pragma once
// Shared set-up for the model loader tests: a scratch folder that is the working folder,
// an empty world and texture list around each test, and loading from bytes the model
// writer made.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fatal.h"
#include "prismatek/animation/model_loader.h"
#include "prismatek/meshes/mesh.h"
#include "prismatek/surfaces/texture_fixture.h"
#include "support/model_writer.h"

namespace prismatek::testing {

using korvelle::testing::ModelWriter;

class ModelTest : public TextureTest {
protected:
    void SetUp() override {
        TextureTest::SetUp();
        ClearWorld();
    }
    void TearDown() override {
        ClearWorld();
        TextureTest::TearDown();
    }

    static void ClearWorld() {
        const std::vector<std::shared_ptr<TEntity>> all(TEntity::entity_list.begin(), TEntity::entity_list.end());
        for (const auto& entity : all) entity->FreeEntity();
    }
    static int WorldSize() { return static_cast<int>(TEntity::entity_list.Count()); }

    // Saves the file under `name` in the scratch folder and loads it from there.
    TMesh::Ptr Load(ModelWriter& file, const std::shared_ptr<TEntity>& parent = nullptr,
                    const std::string& name = "model.b3d") {
        file.Save(name);
        return TModel::LoadAnimB3D(name, parent);
    }
    static TMesh::Ptr LoadBytes(const std::vector<std::uint8_t>& bytes, const std::shared_ptr<TEntity>& parent = nullptr) {
        platform::TStream stream(bytes);
        return TModel::LoadAnimB3D(stream, parent);
    }
    // The fatal error a load of `bytes` ends with; empty when it ends normally.
    static std::string FatalMessage(const std::vector<std::uint8_t>& bytes) {
        try {
            LoadBytes(bytes);
        } catch (const platform::FatalError& error) {
            return error.what();
        }
        return "";
    }
};

}  // namespace prismatek::testing
