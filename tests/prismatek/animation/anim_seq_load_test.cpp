// Loading a further sequence from another model file: the model's bones' tracks are
// appended to the namesakes' after the mesh's frames, and the model leaves the world again.
// A loader that builds models in code stands in for the model-file loader.

#include <gtest/gtest.h>

#include <string>

#include "anim_fixture.h"
#include "prismatek/core/pivot.h"
#include "support/scratch_folder.h"

namespace korvelle_test {
namespace {

// A model of `frames` frames whose bones carry the given names, each with position keys
// x = 100 + frame at its first and last frame; `animated` 0 gives a model without animation.
struct ModelSpec {
    std::vector<std::string> bone_names;
    int frames = 20;
    int animated = 1;
    std::string decoy;  // when set, a pivot of this name is the model's first child
};

class LoadingSequences : public AnimationTest {
protected:
    ScratchFolder folder;
    std::string file = folder.Write("walk.b3d", "model");
    ModelSpec spec;
    int loads = 0;

    void SetUp() override {
        AnimationTest::SetUp();
        TMesh::load_anim_b3d = [this](const std::string&, const std::shared_ptr<TEntity>&) { return Build(); };
    }

    TMesh::Ptr Build() {
        ++loads;
        auto model = TMesh::CreateMesh(nullptr);
        model->anim = spec.animated;
        model->anim_seqs_last[0] = spec.frames;
        if (!spec.decoy.empty()) TPivot::CreatePivot(model)->NameEntity(spec.decoy);
        for (const auto& name : spec.bone_names) {
            auto bone = AddBone(*model, model, name.c_str(), {0, 0, 0}, spec.frames);
            SetPositionKey(*bone, 0, {100, 0, 0});
            SetPositionKey(*bone, spec.frames, {100.0f + spec.frames, 0, 0});
        }
        return model;
    }
};

TEST_F(LoadingSequences, NamesakesTakeTheModelsKeysAfterTheMeshsFrames) {
    Skeleton s = MakeTwoBoneMesh(30);
    spec.bone_names = {"root", "stranger"};
    const int world = WorldSize();

    EXPECT_EQ(s.mesh->LoadAnimSeq(file), 1);
    EXPECT_EQ(WorldSize(), world) << "the model leaves the world again";
    EXPECT_EQ(s.mesh->anim_seqs_first, (platform::CountedVector<int>{0, 30}));
    EXPECT_EQ(s.mesh->anim_seqs_last, (platform::CountedVector<int>{50, 50}));

    const TAnimationKeys& root = *s.root->keys;
    EXPECT_EQ(root.frames, 50);
    EXPECT_EQ(root.qz.size(), 51u);
    EXPECT_EQ(root.px[10], 10.0f) << "the mesh's own keys before frame 30 stay";
    EXPECT_EQ(root.px[30], 100.0f) << "the model's frame 0 takes frame 30";
    EXPECT_EQ(root.px[50], 120.0f);

    const TAnimationKeys& tip = *s.tip->keys;
    EXPECT_EQ(tip.frames, 50) << "a bone without a namesake is extended with empty frames";
    EXPECT_EQ(tip.flags.size(), 51u);
    EXPECT_TRUE(tip.HasKey(10, TAnimationKeys::kRotationKey));
    EXPECT_FALSE(tip.HasKey(40, TAnimationKeys::kRotationKey));

    s.mesh->Animate(1, 5, 1, 0);
    for (float x : {100.0f, 105.0f, 110.0f}) {
        TGlobal::UpdateWorld(1);
        EXPECT_NEAR(s.root->px, x, 1e-4f);
    }
}

TEST_F(LoadingSequences, ASecondSequenceFollowsTheFirst) {
    Skeleton s = MakeTwoBoneMesh(30);
    spec.bone_names = {"tip"};
    EXPECT_EQ(s.mesh->LoadAnimSeq(file), 1);
    spec.frames = 5;
    EXPECT_EQ(s.mesh->LoadAnimSeq(file), 2);
    EXPECT_EQ(s.mesh->anim_seqs_first, (platform::CountedVector<int>{0, 30, 50}));
    EXPECT_EQ(s.mesh->anim_seqs_last, (platform::CountedVector<int>{55, 50, 55}));
    for (const auto& bone : {s.root, s.tip}) {
        EXPECT_EQ(bone->keys->frames, 55) << bone->name;
        EXPECT_EQ(bone->keys->px.size(), 56u) << bone->name;
    }
    EXPECT_EQ(s.tip->keys->px[50], 100.0f);
}

TEST_F(LoadingSequences, NothingIsAddedWhenEitherSideHasNoAnimation) {
    struct Case {
        const char* what;
        bool file_exists;
        int mesh_anim, model_anim;
        bool loader_answers;
        int loads;
    };
    const Case cases[] = {
        {"no file", false, 1, 1, true, 0},
        {"the entity is not animated", true, 0, 1, true, 1},
        {"the model is not animated", true, 1, 0, true, 1},
        {"the loader yields no model", true, 1, 1, false, 1},
    };
    for (const Case& c : cases) {
        Skeleton s = MakeTwoBoneMesh(30);
        s.mesh->anim = c.mesh_anim;
        spec = {{"root"}, 20, c.model_anim, ""};
        loads = 0;
        if (!c.loader_answers)
            TMesh::load_anim_b3d = [this](const std::string&, const std::shared_ptr<TEntity>&) {
                ++loads;
                return TMesh::Ptr{};
            };
        const int world = WorldSize();
        const std::string path = c.file_exists ? file : file + ".missing";
        EXPECT_EQ(s.mesh->LoadAnimSeq(path), 0) << c.what;
        EXPECT_EQ(loads, c.loads) << c.what;
        EXPECT_EQ(WorldSize(), world) << c.what;
        EXPECT_EQ(s.mesh->no_seqs, 0) << c.what;
        EXPECT_EQ(s.root->keys->frames, 30) << c.what;
        s.mesh->FreeEntity();
    }
    auto pivot = TPivot::CreatePivot(nullptr);
    pivot->anim = 1;
    EXPECT_EQ(pivot->LoadAnimSeq(file), 0) << "only a mesh has bones to take keys";
}

TEST_F(LoadingSequences, NamesMatchExactlyAndOnlyTheFirstOfANameCounts) {
    Skeleton s = MakeTwoBoneMesh(30);
    spec.bone_names = {"Root", "tip"};
    spec.decoy = "tip";  // the first "tip" of the model is a pivot; the bone after it is not looked for
    EXPECT_EQ(s.mesh->LoadAnimSeq(file), 1);
    EXPECT_EQ(s.root->keys->px[30], 0.0f) << "\"Root\" is not \"root\"";
    EXPECT_EQ(s.tip->keys->px[30], 0.0f) << "the first \"tip\" is not a bone";
    EXPECT_EQ(s.root->keys->frames, 50);
    EXPECT_EQ(s.tip->keys->frames, 50);
}

}  // namespace
}  // namespace korvelle_test
