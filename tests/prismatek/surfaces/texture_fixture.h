#pragma once
// Texture tests run with the engine reset and a scratch folder as the working folder, so
// the picture files they write are found by their bare names.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "prismatek/surfaces/texture.h"
#include "support/engine_test.h"
#include "support/pictures.h"
#include "support/scratch_folder.h"

namespace korvelle_test {

class TextureTest : public EngineTest {
protected:
    void SetUp() override {
        in_folder_ = std::make_unique<InFolder>(folder_.Path());
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        in_folder_.reset();
    }

    static std::string Cwd() { return std::filesystem::current_path().string(); }

private:
    ScratchFolder folder_;
    std::unique_ptr<InFolder> in_folder_;
};

}  // namespace korvelle_test
