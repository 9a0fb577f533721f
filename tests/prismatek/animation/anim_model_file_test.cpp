// Animation of models read from files by the model loader: a further sequence loaded from
// a second file, and a copy of a loaded skinned mesh posed apart from its source.

#include <gtest/gtest.h>

#include <string>

#include "anim_fixture.h"
#include "support/model_writer.h"
#include "support/scratch_folder.h"

namespace korvelle_test {
namespace {

// A strip of four vertices over frames 0 to `frames`, all on bone `upper`, which holds bone
// `lower`; `upper` slides along x from 0 at frame 0 to `reach` at the last frame.
ModelWriter Strip(int frames, float reach, const std::string& upper = "upper", const std::string& lower = "lower") {
    ModelWriter file;
    file.Begin("NODE").Node("strip");
    file.Begin("MESH").Int(-1);
    file.Begin("VRTS").Int(0).Int(0).Int(0);
    file.Floats({0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 1, 0});
    file.End();
    file.Begin("TRIS").Int(-1).Int(0).Int(1).Int(2).Int(1).Int(3).Int(2);
    file.End();
    file.End();
    file.Begin("ANIM").Int(0).Int(frames).Float(30).End();
    file.Begin("NODE").Node(upper);
    file.Begin("BONE");
    for (int v = 0; v < 4; ++v) file.Int(v).Float(1);
    file.End();
    file.Begin("KEYS").Int(1);
    file.Int(0).Floats({0, 0, 0}).Int(frames).Floats({reach, 0, 0});
    file.End();
    file.Begin("NODE").Node(lower, {0, 1, 0});
    file.Begin("BONE").End();
    return file;
}

class ModelFileAnimation : public AnimationTest {
protected:
    ScratchFolder folder;

    TMesh::Ptr LoadStrip(ModelWriter file, const std::string& name) {
        file.Save(folder.Path(name));
        return TMesh::LoadAnimMesh(folder.Path(name), nullptr);
    }
    std::string SaveStrip(ModelWriter file, const std::string& name) {
        file.Save(folder.Path(name));
        return folder.Path(name);
    }
};

TEST_F(ModelFileAnimation, ASequenceLoadedFromASecondFileFollowsTheFirst) {
    auto mesh = LoadStrip(Strip(10, 4), "walk.b3d");
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->bones.size(), 2u);
    const int world = WorldSize();

    // The second file names the upper bone alike and the lower one otherwise.
    const std::string wave = SaveStrip(Strip(20, 7, "upper", "Lower"), "wave.b3d");
    EXPECT_EQ(mesh->LoadAnimSeq(wave), 1);
    EXPECT_EQ(WorldSize(), world) << "the second model leaves the world again";
    EXPECT_EQ(mesh->anim_seqs_first, (platform::CountedVector<int>{0, 10}));
    EXPECT_EQ(mesh->anim_seqs_last, (platform::CountedVector<int>{30, 30}));
    for (const auto& bone : mesh->bones) {
        EXPECT_EQ(bone->keys->frames, 30) << bone->name;
        EXPECT_EQ(bone->keys->qz.size(), 31u) << bone->name;
    }
    EXPECT_EQ(mesh->bones[0]->keys->px[10], 0.0f) << "the second file's frame 0 replaces frame 10";
    EXPECT_EQ(mesh->bones[0]->keys->px[30], 7.0f);

    mesh->Animate(3, 10, 1, 0);
    for (float x : {0.0f, 3.5f, 7.0f}) {
        TGlobal::UpdateWorld(1);
        EXPECT_NEAR(mesh->anim_surf_list->First()->VertexX(0), x, 1e-4f) << "the strip follows the new sequence";
    }
    EXPECT_EQ(mesh->LoadAnimSeq(folder.Path("missing.b3d")), 0);
}

TEST_F(ModelFileAnimation, ASequenceFileLeavesNothingOfItselfInTheWorld) {
    // Entities the loaded root does not hold: a bone before any mesh, a second top-level
    // node after the animated strip.
    auto mesh = LoadStrip(Strip(10, 4), "walk.b3d");
    ASSERT_TRUE(mesh);
    ModelWriter leading_bone;
    leading_bone.Begin("NODE").Node("upper");
    leading_bone.Begin("BONE").End();
    leading_bone.End();
    ModelWriter second_node = Strip(20, 7);
    for (int open = 0; open < 4; ++open) second_node.End();  // back to the top level
    second_node.Begin("NODE").Node("second");
    second_node.Begin("NODE").Node("inside");
    ModelWriter unanimated;
    unanimated.Begin("NODE").Node("still");
    unanimated.Begin("NODE").Node("inside");
    unanimated.End();
    unanimated.End();
    unanimated.Begin("NODE").Node("beside");
    unanimated.Begin("NODE").Node("inside");
    const struct {
        const char* what;
        ModelWriter file;
        bool adds_a_sequence;
    } cases[] = {
        {"a bone before any mesh", leading_bone, false},
        {"a second top-level node after the model", second_node, true},
        {"a model without animation beside another node", unanimated, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int world = WorldSize();
        const int sequences = mesh->no_seqs;
        EXPECT_EQ(mesh->LoadAnimSeq(SaveStrip(c.file, "more.b3d")), c.adds_a_sequence ? sequences + 1 : 0);
        EXPECT_EQ(WorldSize(), world);
    }
}

TEST_F(ModelFileAnimation, ACopiedSkinnedMeshIsPosedApartFromItsSource) {
    auto source = LoadStrip(Strip(10, 4), "walk.b3d");
    ASSERT_TRUE(source);
    auto copy = std::dynamic_pointer_cast<TMesh>(source->CopyEntity(nullptr));
    ASSERT_EQ(copy->bones.size(), 2u);
    EXPECT_NE(copy->bones[0], source->bones[0]);
    source->SetAnimTime(10, 0);
    copy->SetAnimTime(5, 0);
    EXPECT_NEAR(source->anim_surf_list->First()->VertexX(3), 1 + 4.0f, 1e-4f);
    EXPECT_NEAR(copy->anim_surf_list->First()->VertexX(3), 1 + 2.0f, 1e-4f);
}

}  // namespace
}  // namespace korvelle_test
