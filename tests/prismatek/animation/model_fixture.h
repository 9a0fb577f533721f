#pragma once
// Shared set-up for the model loader tests: the texture tests' scratch working folder and
// reset engine, and loading what the model writer made.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fatal.h"
#include "prismatek/animation/model_loader.h"
#include "prismatek/core/global.h"
#include "prismatek/meshes/mesh.h"
#include "prismatek/surfaces/texture_fixture.h"
#include "support/model_writer.h"

namespace korvelle_test {

class ModelTest : public TextureTest {
protected:
    // Between the cases of one test.
    static void ClearWorld() { TGlobal::ClearWorld(1, 1, 1); }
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

}  // namespace korvelle_test
