// The model file as a whole: its head, the chunk walk, the fatal errors and the working
// folder around a load.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "model_fixture.h"
#include "prismatek/core/pivot.h"

namespace korvelle_test {
namespace {

namespace fs = std::filesystem;

// A file holding one node named "root" whose empty mesh an animation chunk calls for.
ModelWriter RootOnly(std::int32_t version = 1) {
    ModelWriter file(version);
    // The node chunk stays open, so the animation chunk is written inside it; the tests expect
    // this node to load as the mesh named root.
    file.Begin("NODE").Node("root");
    file.Begin("ANIM").Int(0).Int(0).Float(30).End();
    return file;
}

// Builds a file head with no chunk after it: the tag, a length of 4 and the version, 12 bytes in
// all, since ModelWriter(0, false) writes chunks with no head of its own.
std::vector<std::uint8_t> Head(const std::string& tag, std::int32_t version) {
    ModelWriter file(0, false);
    file.Raw(tag).Int(4).Int(version);
    return file.Bytes();
}

// The bytes are taken by value, so each caller gets its own copy with `more` appended at the end.
std::vector<std::uint8_t> Plus(std::vector<std::uint8_t> bytes, std::initializer_list<std::uint8_t> more) {
    bytes.insert(bytes.end(), more);
    return bytes;
}

TEST_F(ModelTest, BadFilesEndWithTheirFatalError) {
    // The cut length below is 12 bytes of head, 8 of the NODE tag and its length, and 2 bytes of
    // the name "root".
    auto cut_name = RootOnly().Bytes();
    cut_name.resize(12 + 8 + 2);  // inside the node's name
    // Three bytes added after this texture chunk end the load with a read error. Three stray bytes
    // after the animation chunk in the skipping test below are allowed.
    ModelWriter texture_then_stray_bytes;
    texture_then_stray_bytes.Begin("TEXS").Texture("a.png").End();
    // Each case pairs bytes with the fatal message it must end with. The wrong-tag and version-100
    // cases carry one byte after the head, because the head alone ends in a read error.
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"eight bytes", {'B', 'B', '3', 'D', 0, 0, 0, 0}, "Error reading from stream"},
        {"eight bytes of another kind", {'R', 'I', 'F', 'F', 0, 0, 0, 0}, "Error reading from stream"},
        {"the head alone", Head("BB3D", 1), "Error reading from stream"},
        {"another root tag", Plus(Head("BB3C", 1), {0}), "Invalid b3d file"},
        {"version 100", Plus(Head("BB3D", 100), {0}), "Invalid b3d file version"},
        {"a name without its end", cut_name, "Error reading from stream"},
        {"a record cut short", Plus(texture_then_stray_bytes.Bytes(), {1, 2, 3}), "Error reading from stream"},
        {"a chunk tag without its length", Plus(Head("BB3D", 1), {'N', 'O', 'D', 'E', 1}), "Error reading from stream"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FatalMessage(c.bytes), c.message);
    }
}

TEST_F(ModelTest, VersionsBelowOneHundredLoad) {
    // Version 100 is refused above, while these versions from 99 down to -150 all load, so zero
    // and negative versions are not refused.
    for (std::int32_t version : {99, 0, -1, -150}) {
        SCOPED_TRACE(version);
        auto root = LoadBytes(RootOnly(version).Bytes());
        ASSERT_TRUE(root);
        EXPECT_EQ(root->EntityName(), "root");
        root->FreeEntity();
    }
}

TEST_F(ModelTest, BytesThatBeginNoChunkAreSkippedOneByOne) {
    ModelWriter file;
    // Four loose bytes and a chunk with a lower-case tag come before the first real chunk, and the
    // walk has to step past all of them to reach NODE.
    file.Raw("junk");
    file.Begin("node").Raw("xyz").End();      // a tag in the wrong case is no chunk
    file.Begin("NODE").Node("root");          // found after the skipped bytes
    file.Begin("ANIM").Int(0).Int(0).Float(0).End();
    file.End();
    file.Raw("\x01\x02\x03");                 // after a chunk with fixed fields only
    auto root = Load(file);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->EntityName(), "root");
    // Only the root entity exists, so none of the skipped bytes made anything.
    EXPECT_EQ(WorldSize(), 1);
}

TEST_F(ModelTest, AHeadWithAFewTrailingBytesMakesNothing) {
    // Three bytes after the head are too few for a chunk tag and its length (8 bytes). The load
    // therefore returns null, without the read error that the bare head gives.
    EXPECT_EQ(LoadBytes(Plus(Head("BB3D", 1), {1, 2, 3})), nullptr);
    EXPECT_EQ(WorldSize(), 0);
}

TEST_F(ModelTest, AMissingFileIsNotFound) {
    try {
        // This name does not exist. The second name below, the current folder, exists but is no
        // file, and it must also end in a fatal error.
        TModel::LoadAnimB3D("missing.b3d", nullptr);
        FAIL() << "a missing file loaded";
    } catch (const platform::FatalError& error) {
        EXPECT_STREQ(error.what(), "File not found");
    }
    EXPECT_THROW(TModel::LoadAnimB3D(".", nullptr), platform::FatalError) << "a folder is no model";
}

TEST_F(ModelTest, AReadOnlyModelLoads) {
    // The model and its folder are made read-only before the load (the folder keeps read and enter
    // for its owner), so the load cannot write there.
    fs::create_directory("shelf");
    RootOnly().Save("shelf/model.b3d");
    fs::permissions("shelf/model.b3d", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions("shelf", fs::perms::owner_read | fs::perms::owner_exec);
    auto root = TModel::LoadAnimB3D("shelf/model.b3d", nullptr);
    // Write access is given back before any ASSERT can return early, so the folder stays removable
    // after the test.
    fs::permissions("shelf", fs::perms::owner_all);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->EntityName(), "root");
}

TEST_F(ModelTest, TheModelsFolderIsTheWorkingFolderOnlyWhileItLoads) {
    fs::create_directories("models/wood");
    // The picture sits beside the model, and the texture record below names it only by its bare
    // file name.
    WriteSolidPicture("models/wood/bark.png", 4, 4);
    ModelWriter file;
    file.Begin("TEXS").Texture("bark.png").End();
    file.Begin("NODE").Node("tree");
    file.Begin("ANIM").Int(0).Int(0).Float(0).End();
    file.Save("models/wood/tree.b3d");

    const fs::path before = fs::current_path();
    ASSERT_TRUE(TModel::LoadAnimB3D("models/wood/tree.b3d", nullptr));
    // The working folder is unchanged once the load returns, yet bark.png was found, and it exists
    // only under models/wood.
    EXPECT_EQ(fs::current_path(), before);
    ASSERT_EQ(TTexture::tex_list.Count(), 1u) << "the texture beside the model was found";
    EXPECT_EQ(TTexture::tex_list.First()->file_abs, (before / "models/wood/bark.png").string());

    ModelWriter broken;
    // The node holds only the raw bytes "no end" in place of a name record, so this load ends in a
    // fatal error.
    broken.Begin("NODE").Raw("no end");
    broken.Save("models/wood/broken.b3d");
    EXPECT_THROW(TModel::LoadAnimB3D("models/wood/broken.b3d", nullptr), platform::FatalError);
    EXPECT_EQ(fs::current_path(), before) << "a fatal error restores the folder too";
}

// The engine's start-up (which every engine test's reset runs) installs the loader.
TEST_F(ModelTest, TheEngineLoadsModelsThroughLoadAnimMesh) {
    RootOnly().Save("model.b3d");
    auto parent = TPivot::CreatePivot(nullptr);
    // The parent pivot passed to TMesh::LoadAnimMesh must become the loaded root's parent.
    auto root = TMesh::LoadAnimMesh("model.b3d", parent);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->EntityName(), "root");
    EXPECT_EQ(root->GetParent(), parent);
}

}  // namespace
}  // namespace korvelle_test
