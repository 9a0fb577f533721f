// Animation, bone and key chunks: the animated mesh, its skeleton, the weights of its
// vertices and the key frames of its bones.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "model_fixture.h"
#include "prismatek/animation/model_chunks.h"
#include "prismatek/animation/model_working_state.h"
#include "prismatek/surfaces/debuglog.h"
#include "support/case_names.h"

namespace korvelle_test {
namespace {

constexpr float kHalfRoot = 0.7071068f;

// A mesh chunk of `count` vertices in a row, with triangles (0, 1, 2), (1, 2, 3) ...
void RowMesh(ModelWriter& file, int count) {
    file.Begin("MESH").Int(-1);
    file.Begin("VRTS").Int(0).Int(0).Int(0);
    for (int i = 0; i < count; ++i) file.Floats({static_cast<float>(i), static_cast<float>(i % 2), 0});
    file.End();
    file.Begin("TRIS").Int(-1);
    for (int i = 0; i + 2 < count; ++i) file.Int(i).Int(i + 1).Int(i + 2);
    file.End();
    file.End();
}

void Anim(ModelWriter& file, std::int32_t frames) { file.Begin("ANIM").Int(0).Int(frames).Float(30).End(); }

void Weights(ModelWriter& file, std::initializer_list<std::pair<std::int32_t, float>> weights) {
    file.Begin("BONE");
    for (const auto& [vertex, weight] : weights) file.Int(vertex).Float(weight);
    file.End();
}

struct KeyRecord {
    std::int32_t frame;
    std::vector<float> values;
};

void Keys(ModelWriter& file, std::int32_t flags, std::initializer_list<KeyRecord> keys) {
    file.Begin("KEYS").Int(flags);
    for (const auto& key : keys) {
        file.Int(key.frame);
        for (float v : key.values) file.Float(v);
    }
    file.End();
}

TBone::Ptr FindBone(const std::string& name) {
    for (const auto& entity : TEntity::entity_list)
        if (entity->name == name) return std::dynamic_pointer_cast<TBone>(entity);
    return nullptr;
}

int Listed(const std::shared_ptr<TEntity>& entity) {
    int count = 0;
    for (const auto& e : TEntity::entity_list) count += e == entity;
    return count;
}

std::vector<std::pair<int, float>> Pairs(const TSurface& copy, int vertex) {
    const auto v = static_cast<std::size_t>(vertex);
    return {{(*copy.vert_bone1_no)[v], (*copy.vert_weight1)[v]},
            {(*copy.vert_bone2_no)[v], (*copy.vert_weight2)[v]},
            {(*copy.vert_bone3_no)[v], (*copy.vert_weight3)[v]},
            {(*copy.vert_bone4_no)[v], (*copy.vert_weight4)[v]}};
}

// The body mesh of 4 vertices animated over frames 0 to 10, an upper bone and a lower
// bone nested in it.
ModelWriter TwoBoneSkeleton() {
    ModelWriter file;
    file.Begin("NODE").Node("body");
    RowMesh(file, 4);
    Anim(file, 10);
    file.Begin("NODE").Node("upper", {0, 1, 0}, {2, 2, 2});
    Weights(file, {{0, 1.0f}, {1, 0.5f}});
    Keys(file, 1, {{0, {0, 1, 0}}, {10, {0, 2, 3}}});
    Keys(file, 4, {{0, {1, 0, 0, 0}}, {5, {kHalfRoot, 0, kHalfRoot, 0}}});
    file.Begin("NODE").Node("lower", {0, 1, 0}, {1, 1, 1}, {kHalfRoot, kHalfRoot, 0, 0});
    Weights(file, {{2, 1.0f}, {1, 0.5f}});
    Keys(file, 7, {{3, {1, 2, 3, 1, 1, 1, 0.5f, 0.5f, 0.5f, 0.5f}}});
    return file;
}

// A body of 3 vertices animated over `frames` with one bone "arm", its node left open.
ModelWriter OneArm(std::int32_t frames) {
    ModelWriter file;
    file.Begin("NODE").Node("body");
    RowMesh(file, 3);
    Anim(file, frames);
    file.Begin("NODE").Node("arm");
    Weights(file, {});
    return file;
}

TEST_F(ModelTest, ATwoBoneSkeleton) {
    ModelWriter file = TwoBoneSkeleton();
    auto body = Load(file);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->anim, 1);
    EXPECT_EQ(body->anim_seqs_first[0], 0);
    EXPECT_EQ(body->anim_seqs_last[0], 10);
    auto upper = FindBone("upper"), lower = FindBone("lower");
    ASSERT_TRUE(upper && lower);
    EXPECT_EQ(body->bones, (TMesh::TBoneArray{upper, lower}));
    EXPECT_EQ(upper->EntityClass(), "Bone");
    EXPECT_EQ(upper->GetParent(), body);
    EXPECT_EQ(lower->GetParent(), upper);
    EXPECT_EQ(Listed(upper), 1);
    EXPECT_EQ(Listed(lower), 1);

    // Rest pose: the upper bone's scale stands in its fields but not in its matrix.
    EXPECT_EQ(std::vector<float>({upper->n_px, upper->n_py, upper->n_pz, upper->n_sx}), (std::vector<float>{0, 1, 0, 2}));
    EXPECT_EQ(upper->mat.grid[0][0], 1.0f);
    EXPECT_EQ(upper->mat.grid[3][1], 1.0f);
    EXPECT_EQ(lower->n_qw, kHalfRoot) << "the rest quaternion is the file's";
    EXPECT_NEAR(lower->mat.grid[3][1], 2.0f, 1e-6f) << "a bone under a bone chains the bind matrices";
    ASSERT_TRUE(lower->inv_mat);
    TMatrix product = lower->mat.Copy();
    product.Multiply(*lower->inv_mat);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(product.grid[i][j], i == j ? 1.0f : 0.0f, 1e-5f);

    // Keys: two chunks add up at the frames both give.
    const TAnimationKeys& keys = *upper->keys;
    ASSERT_EQ(keys.frames, 10);
    ASSERT_EQ(keys.flags.size(), 11u);
    EXPECT_EQ(keys.flags[0], 5);
    EXPECT_EQ(keys.flags[5], 4);
    EXPECT_EQ(keys.flags[10], 1);
    EXPECT_EQ(keys.flags[1], 0);
    EXPECT_EQ(std::vector<float>({keys.px[10], keys.py[10], keys.pz[10]}), (std::vector<float>{0, 2, -3}));
    EXPECT_EQ(std::vector<float>({keys.qw[5], keys.qx[5], keys.qy[5], keys.qz[5]}),
              (std::vector<float>{-kHalfRoot, 0, kHalfRoot, 0}));
    const TAnimationKeys& lower_keys = *lower->keys;
    EXPECT_EQ(lower_keys.flags[3], 7);
    EXPECT_EQ(std::vector<float>({lower_keys.sx[3], lower_keys.qw[3], lower_keys.qz[3]}),
              (std::vector<float>{1, -0.5f, -0.5f}));

    // Weights: vertex 1 has both bones at 0.5, the one read first in front.
    ASSERT_EQ(body->anim_surf_list->Count(), 1u);
    const TSurface& copy = *body->anim_surf_list->First();
    EXPECT_EQ(Pairs(copy, 0)[0], std::make_pair(1, 1.0f));
    EXPECT_EQ(Pairs(copy, 1), (std::vector<std::pair<int, float>>{{1, 0.5f}, {2, 0.5f}, {0, 0}, {0, 0}}));
    EXPECT_EQ(Pairs(copy, 2)[0], std::make_pair(2, 1.0f));
    EXPECT_EQ(Pairs(copy, 3)[0], std::make_pair(0, 0.0f));
}

TEST_F(ModelTest, WeightsKeepTheFourLargestInOrder) {
    const struct {
        const char* what;
        std::vector<float> weights;  // bone n + 1 gives weights[n]
        std::vector<std::pair<int, float>> pairs;
    } cases[] = {
        {"a fifth equal weight is dropped", {0.5f, 0.2f, 0.2f, 0.05f, 0.05f}, {{1, 0.5f}, {2, 0.2f}, {3, 0.2f}, {4, 0.05f}}},
        {"ascending weights are sorted", {0.1f, 0.3f, 0.6f}, {{3, 0.6f}, {2, 0.3f}, {1, 0.1f}, {0, 0}}},
        {"no weight of 0 or below, or not a number",
         {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 0.25f},
         {{4, 0.25f}, {0, 0}, {0, 0}, {0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModelWriter file;
        file.Begin("NODE").Node("body");
        RowMesh(file, 3);
        Anim(file, 0);
        for (float weight : c.weights) {
            file.Begin("NODE").Node("b");
            Weights(file, {{1, weight}, {-1, 1.0f}, {3, 1.0f}});  // the last two lie outside the surface
            file.End();
        }
        auto body = Load(file);
        ASSERT_TRUE(body);
        EXPECT_EQ(Pairs(*body->anim_surf_list->First(), 1), c.pairs);
        ClearWorld();
    }
}

TEST_F(ModelTest, KeysPastTheFrameCountGrowTheTracks) {
    // Keys numbered 1 to frames + 1, as exporters write them, and keys with no place.
    ModelWriter file = OneArm(4);
    Keys(file, 1, {{1, {1, 0, 0}}, {3, {3, 0, 0}}, {5, {5, 0, 0}}, {-1, {9, 9, 9}}, {40000, {9, 9, 9}}});
    auto body = Load(file);
    ASSERT_TRUE(body);
    const TAnimationKeys& keys = *FindBone("arm")->keys;
    EXPECT_EQ(keys.frames, 5);
    ASSERT_EQ(keys.px.size(), 6u);
    ASSERT_EQ(keys.qz.size(), 6u);
    EXPECT_EQ(keys.flags[5], 1);
    EXPECT_EQ(keys.px[5], 5.0f);
    EXPECT_EQ(keys.flags[0], 0);
    EXPECT_EQ(body->anim_seqs_last[0], 4);
}

TEST_F(ModelTest, FrameCountsAreHeldToWhatTracksCanHold) {
    const struct {
        std::int32_t frames;
        int last;
    } cases[] = {{-5, 0}, {0, 0}, {30, 30}, {std::numeric_limits<std::int32_t>::max(), 32767}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        ModelWriter file = OneArm(c.frames);
        auto body = Load(file);
        ASSERT_TRUE(body);
        EXPECT_EQ(body->anim_seqs_last[0], c.last);
        EXPECT_EQ(FindBone("arm")->keys->frames, c.last);
        EXPECT_EQ(FindBone("arm")->keys->flags.size(), static_cast<std::size_t>(c.last) + 1);
        ClearWorld();
    }
}

constexpr std::int32_t kLastFrame = LoaderWorkingState::kLastFrameCap;

int BonesKeyedAt(const TMesh& body, int frame) {
    int keyed = 0;
    for (const auto& bone : body.bones) keyed += bone->keys->HasKey(frame, TAnimationKeys::kPositionKey);
    return keyed;
}

// Collects the engine's diagnostic lines while it lives.
class DiagnosticLines {
public:
    DiagnosticLines() : previous_(SetDebugLogHook([this](const std::string& line) { lines.push_back(line); })) {}
    ~DiagnosticLines() { SetDebugLogHook(previous_); }
    DiagnosticLines(const DiagnosticLines&) = delete;
    DiagnosticLines& operator=(const DiagnosticLines&) = delete;

    std::vector<std::string> lines;

private:
    DebugLogHook previous_;
};

std::string CutLine(const std::string& model, int bones) {
    return "Model " + model + ": " + std::to_string(bones) +
           " bones lose key frames, their key tracks past the 200 MiB budget";
}

// The bytes the bones' tracks grew by: the frame 0 every bone is made with is counted with
// the bone, not against the budget.
std::int64_t GrownTrackBytes(const TMesh& body) {
    std::int64_t grown = 0;
    for (const auto& bone : body.bones)
        grown += static_cast<std::int64_t>(bone->keys->flags.capacity() - 1) * LoaderWorkingState::kTrackFrameBytes;
    return grown;
}

// Each keyed bone weights a vertex and is keyed at frame 0 and at the animation's last
// frame; bare bone chunks before them under the same animation make tracks of the whole
// length too. The budget of 200 x 2^20 bytes holds the tracks of 145 bones over 32,768
// frames, or of 1,588 bones over 3,001; the three skeletons between take 144 to 150 MB.
// One skeleton a test: each load takes a second or more under the sanitizers.
struct SkeletonAtTheBudget {
    const char* what;
    int keyed_bones, bare_bones;
    std::int32_t last_frame;
    int cut;  // the last keyed bones, which keep frame 0 only (bare bones have no keys to lose)
};

const SkeletonAtTheBudget kSkeletonsAtTheBudget[] = {
    {"60 bones over the longest animation", 60, 0, kLastFrame, 0},
    {"101 bones over the longest animation", 101, 0, kLastFrame, 0},
    {"300 bones keyed at 0 and 10,923", 300, 0, 10923, 0},
    {"1,000 bones keyed at 0 and 3,300", 1000, 0, 3300, 0},
    {"2,000 bones keyed at 0 and 1,700", 2000, 0, 1700, 0},
    {"3,000 bones keyed at 0 and 3,000, twice what fits", 3000, 0, 3000, 1412},
    {"bare bones take the budget before the keyed ones come", 30, 150, kLastFrame, 30},
};

class SkeletonsAtTheBudget : public ModelTest, public ::testing::WithParamInterface<SkeletonAtTheBudget> {};

TEST_P(SkeletonsAtTheBudget, KeepEveryKeyWhileTheirTracksFitAndSayHowManyBonesLoseKeysPastIt) {
    static_assert(LoaderWorkingState::kKeyTrackBytesBudget == std::int64_t{200} << 20);
    const SkeletonAtTheBudget& c = GetParam();
    ModelWriter file;
    file.Begin("NODE").Node("body");
    RowMesh(file, c.keyed_bones + 3);
    Anim(file, c.last_frame);
    for (int b = 0; b < c.bare_bones; ++b) file.Begin("BONE").End();
    for (int b = 0; b < c.keyed_bones; ++b) {
        file.Begin("NODE").Node("bone");
        Weights(file, {{b, 1.0f}});
        Keys(file, 1, {{0, {1, 2, 3}}, {c.last_frame, {4, 5, 6}}});
        file.End();
    }
    DiagnosticLines log;
    auto body = Load(file);
    ASSERT_TRUE(body);
    ASSERT_EQ(body->bones.size(), static_cast<std::size_t>(c.keyed_bones + c.bare_bones));
    EXPECT_EQ(BonesKeyedAt(*body, 0), c.keyed_bones) << "every bone keeps frame 0";
    EXPECT_EQ(BonesKeyedAt(*body, c.last_frame), c.keyed_bones - c.cut);
    EXPECT_EQ(body->bones.back()->keys->frames, c.cut > 0 ? 0 : c.last_frame);
    EXPECT_LE(GrownTrackBytes(*body), LoaderWorkingState::kKeyTrackBytesBudget);
    EXPECT_EQ(log.lines, c.cut > 0 ? std::vector<std::string>{CutLine("model.b3d", c.cut)}
                                   : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(ModelTest, SkeletonsAtTheBudget, ::testing::ValuesIn(kSkeletonsAtTheBudget), ByCaseName());

// A load of `file` as a load from a stream makes it, but with key tracks held to `budget`
// bytes: at a small budget, files of a few thousand keys show what a real load does with
// skeletons of a hundred megabytes.
struct BudgetedLoad {
    BudgetedLoad(ModelWriter& file, std::int64_t budget) : stream(file.Bytes()), state(stream, nullptr, "model.b3d") {
        stream.Seek(12);  // past the head a load checks
        state.key_track_bytes_left = budget;
    }
    TMesh::Ptr Run() {
        WalkChunks(state);
        ReportLostKeys(state);
        return std::dynamic_pointer_cast<TMesh>(state.root_entity);
    }

    platform::TStream stream;
    LoaderWorkingState state;
};

// Bones keyed as exporters key them, numbering frames from 1 so the last key lies one past
// the animation's frame count and the tracks grow by it, or keyed in other orders.
struct KeyedSkeleton {
    const char* what;
    int bones;
    std::int32_t frames;  // the ANIM chunk's
    bool anim_after;      // the ANIM chunk follows the bones, whose tracks grow key by key
    std::int32_t first, step, last;  // each bone is keyed at first, first + step ... last
    int keys_per_chunk;              // 0: all of a bone's keys in one chunk
    std::int64_t budget;
    int cut;  // the last bones, which lose keys to the budget
};

ModelWriter KeyedSkeletonFile(const KeyedSkeleton& c) {
    ModelWriter file;
    file.Begin("NODE").Node("body");
    RowMesh(file, 3);
    if (!c.anim_after) Anim(file, c.frames);
    for (int b = 0; b < c.bones; ++b) {
        file.Begin("NODE").Node("bone");
        Weights(file, {});
        int in_chunk = 0;
        for (std::int32_t frame = c.first; c.step > 0 ? frame <= c.last : frame >= c.last; frame += c.step) {
            if (in_chunk == 0) file.Begin("KEYS").Int(1);
            file.Int(frame).Floats({static_cast<float>(frame), 0, 0});
            if (++in_chunk == c.keys_per_chunk) {
                file.End();
                in_chunk = 0;
            }
        }
        if (in_chunk > 0) file.End();
        file.End();
    }
    if (c.anim_after) Anim(file, c.frames);
    return file;
}

int KeysOf(const TAnimationKeys& keys) {
    int count = 0;
    for (const int flags : keys.flags) count += flags != 0;
    return count;
}

TEST_F(ModelTest, TracksKeepEveryKeyWhileTheFramesTheyNeedFitTheBudgetAndHoldNoMoreThanThose) {
    // The first three are the skeletons of 100 to 126 MiB of tracks that lost keys, here at
    // a hundredth (the third at a sixtieth) of their bones and of the budget; the others
    // are kept as small as still shows each case.
    constexpr std::int64_t kHundredth = LoaderWorkingState::kKeyTrackBytesBudget / 100;
    constexpr std::int64_t kSixtieth = LoaderWorkingState::kKeyTrackBytesBudget / 60;
    constexpr std::int64_t kThousandth = LoaderWorkingState::kKeyTrackBytesBudget / 1000;
    const KeyedSkeleton cases[] = {
        {"2,000 bones over 1,500 frames keyed 1 to 1,501 every 100th", 20, 1500, false, 1, 100, 1501, 0, kHundredth, 0},
        {"1,200 bones over 2,000 frames keyed 1 to 2,001 every 100th", 12, 2000, false, 1, 100, 2001, 0, kHundredth, 0},
        {"120 bones over 20,000 frames keyed 1 to 20,001 every 10th", 2, 20000, false, 1, 10, 20001, 0, kSixtieth, 0},
        {"keys a chunk at a time", 20, 1500, false, 1, 100, 1501, 1, kHundredth, 0},
        {"keys at every frame from 1, the ANIM chunk before them", 3, 1024, false, 1, 1, 1025, 0, kThousandth, 0},
        {"keys at every frame from 1, the ANIM chunk after them", 3, 1024, true, 1, 1, 1025, 0, kThousandth, 0},
        {"keys at every frame from the last, the ANIM chunk after them", 3, 1024, true, 1025, -1, 1, 0, kThousandth, 0},
        {"keys one frame past a power of two, no frames in the ANIM chunk", 2, 0, false, 16385, 1, 16386, 0, kHundredth, 0},
        {"one bone keyed 1 to 30,001 every 10th", 1, 30000, false, 1, 10, 30001, 0, kHundredth, 0},
        {"twice the bones of the first, the last 9 past the budget", 40, 1500, false, 1, 100, 1501, 0, kHundredth, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModelWriter file = KeyedSkeletonFile(c);
        DiagnosticLines log;
        auto body = BudgetedLoad(file, c.budget).Run();
        ASSERT_TRUE(body);
        ASSERT_EQ(body->bones.size(), static_cast<std::size_t>(c.bones));
        const int keys_per_bone = (c.last - c.first) / c.step + 1;
        int whole = 0;
        std::int64_t frames = 0, room = 0;
        for (const auto& bone : body->bones) {
            whole += KeysOf(*bone->keys) == keys_per_bone;
            frames += bone->keys->frames;
            room += static_cast<std::int64_t>(bone->keys->flags.capacity()) - 1;
        }
        EXPECT_EQ(whole, c.bones - c.cut) << "bones that keep every key";
        EXPECT_EQ(KeysOf(*body->bones.front()->keys), keys_per_bone);
        EXPECT_LE(frames * LoaderWorkingState::kTrackFrameBytes, c.budget);
        EXPECT_EQ(room, frames) << "the tracks hold the frames they need and no more";
        EXPECT_EQ(log.lines, c.cut > 0 ? std::vector<std::string>{CutLine("model.b3d", c.cut)}
                                       : std::vector<std::string>{});
        ClearWorld();
    }
}

TEST_F(ModelTest, ABoneKeyedAFrameAtATimeHoldsNoMoreRoomThanTheBudgetPays) {
    // A fatal error in the bone's keys leaves it in the world as its growth left it.
    constexpr std::int32_t kFramesPaid = 100;
    ModelWriter file = OneArm(0);
    file.Begin("KEYS").Int(1);
    for (std::int32_t frame = 1; frame <= 70; ++frame) file.Int(frame).Floats({1, 0, 0});
    file.Raw("..");  // a record cut short
    BudgetedLoad load(file, kFramesPaid * LoaderWorkingState::kTrackFrameBytes);
    EXPECT_THROW(load.Run(), platform::FatalError);
    const TAnimationKeys& keys = *load.state.current_bone->keys;
    EXPECT_EQ(KeysOf(keys), 70);
    EXPECT_LE(keys.flags.capacity(), static_cast<std::size_t>(kFramesPaid) + 1);
}

TEST_F(ModelTest, KeysPastTheLastFrameATrackHoldsAreDroppedAndCountedInOneLine) {
    ModelWriter file = OneArm(4);
    Keys(file, 1, {{kLastFrame, {1, 0, 0}}, {kLastFrame + 1, {9, 9, 9}}});
    Keys(file, 4, {{std::numeric_limits<std::int32_t>::max(), {1, 0, 0, 0}}});
    file.End();
    file.Begin("NODE").Node("leg");
    Weights(file, {});
    Keys(file, 1, {{40000, {9, 9, 9}}, {2, {2, 0, 0}}});
    DiagnosticLines log;
    auto body = Load(file);
    ASSERT_TRUE(body);
    const TAnimationKeys& arm = *FindBone("arm")->keys;
    EXPECT_EQ(arm.frames, kLastFrame);
    EXPECT_EQ(KeysOf(arm), 1);
    EXPECT_EQ(arm.flags[kLastFrame], 1);
    EXPECT_EQ(KeysOf(*FindBone("leg")->keys), 1);
    EXPECT_EQ(log.lines, std::vector<std::string>{"Model model.b3d: 3 keys dropped, their frames past 32767, "
                                                  "the last a key track holds"});
}

TEST_F(ModelTest, KeysOfANodeWithoutABoneAreDropped) {
    ModelWriter file;
    file.Begin("NODE").Node("body");
    RowMesh(file, 3);
    Anim(file, 2);
    file.Begin("NODE").Node("arm");
    Weights(file, {});
    Keys(file, 1, {{1, {1, 1, 1}}});
    file.End();
    file.Begin("NODE").Node("no bone here");
    Keys(file, 1, {{1, {9, 9, 9}}, {2, {9, 9, 9}}});
    auto body = Load(file);
    ASSERT_TRUE(body);
    auto arm = FindBone("arm");
    EXPECT_EQ(Listed(arm), 1) << "registered once";
    EXPECT_EQ(arm->keys->flags[1], 1);
    EXPECT_EQ(arm->keys->px[1], 1.0f);
    EXPECT_EQ(arm->keys->flags[2], 0);
    EXPECT_EQ(body->bones, (TMesh::TBoneArray{arm}));
}

TEST_F(ModelTest, ABoneBeforeAnyMeshIsMadeWithoutWeights) {
    ModelWriter file;
    file.Begin("NODE").Node("lonely", {1, 2, 3});
    Weights(file, {{0, 1.0f}});
    Keys(file, 1, {{0, {1, 2, 3}}});
    EXPECT_EQ(Load(file), nullptr) << "the root is a bone, not a mesh";
    auto bone = FindBone("lonely");
    ASSERT_TRUE(bone);
    EXPECT_EQ(Listed(bone), 1);
    EXPECT_EQ(bone->GetParent(), nullptr);
    EXPECT_EQ(bone->keys->flags[0], 1);
    EXPECT_EQ(bone->mat.grid[3][2], -3.0f);
}

TEST_F(ModelTest, AnimationSurfacesPairWithTheSurfaces) {
    // The animation chunk comes before the triangles, and a second one follows them.
    ModelWriter file;
    file.Begin("NODE").Node("body");
    file.Begin("MESH").Int(-1);
    file.Begin("VRTS").Int(0).Int(0).Int(0);
    for (int i = 0; i < 12; ++i) file.Floats({static_cast<float>(i), static_cast<float>(i % 2), 0});
    file.End();
    Anim(file, 3);
    file.Begin("TRIS").Int(1).Int(2).Int(3).Int(4).End();
    file.Begin("TRIS").Int(2).Int(8).Int(9).Int(10).End();
    file.End();  // mesh
    Anim(file, 3);
    file.Begin("NODE").Node("arm");
    Weights(file, {{3, 0.5f}, {9, 0.25f}, {11, 1.0f}});
    auto body = Load(file);
    ASSERT_TRUE(body);
    ASSERT_EQ(body->CountSurfaces(), 2);
    ASSERT_EQ(body->anim_surf_list->Count(), 2u) << "one animation surface per surface";
    int position = 1;
    for (const auto& copy : *body->anim_surf_list) {
        auto surface = body->GetSurface(position++);
        EXPECT_EQ(copy->vmin, surface->vmin);
        EXPECT_EQ(copy->no_verts, surface->no_verts);
        EXPECT_EQ(copy->vert_coords, surface->vert_coords);
    }
    EXPECT_EQ(Pairs(*body->anim_surf_list->First(), 1)[0], std::make_pair(1, 0.5f)) << "vertex 3 is the first surface's 1";
    EXPECT_EQ(Pairs(*body->anim_surf_list->Last(), 1)[0], std::make_pair(1, 0.25f)) << "vertex 9 is the second's 1";
}

}  // namespace
}  // namespace korvelle_test
