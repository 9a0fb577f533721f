// Node chunks: nesting, the entity each node hangs from, the node header and the world
// matrix of a node's mesh.

#include <gtest/gtest.h>

#include <cmath>

#include "model_fixture.h"
#include "prismatek/core/pivot.h"

namespace korvelle_test {
namespace {

// A node whose empty mesh the animation chunk after its header calls for.
void LeafNode(ModelWriter& file, const std::string& name, ModelWriter::Vec3 position = {0, 0, 0},
              ModelWriter::Quat rotation = {1, 0, 0, 0}) {
    file.Begin("NODE").Node(name, position, {1, 1, 1}, rotation);
    file.Begin("ANIM").Int(0).Int(0).Float(0).End();
    file.End();
}

// A node that makes no entity: a key chunk follows its header.
void OpenNodeWithoutEntity(ModelWriter& file, const std::string& name) {
    file.Begin("NODE").Node(name);
    file.Begin("KEYS").Int(0).End();
}

std::shared_ptr<TEntity> Find(const std::string& name) {
    for (const auto& entity : TEntity::entity_list)
        if (entity->name == name) return entity;
    return nullptr;
}

std::string ParentName(const std::string& name) {
    auto entity = Find(name);
    if (!entity) return "(not made)";
    auto parent = entity->GetParent();
    return parent ? parent->name : "(none)";
}

TEST_F(ModelTest, NodesNestByTheirLengths) {
    ModelWriter file;
    file.Begin("NODE").Node("A");
    file.Begin("NODE").Node("B");
    file.Begin("NODE").Node("C");
    LeafNode(file, "D");
    file.End();  // C
    LeafNode(file, "E");
    file.End();  // B
    LeafNode(file, "H");
    file.End();  // A
    LeafNode(file, "F");  // a second node at the top

    auto caller = TPivot::CreatePivot(nullptr);
    caller->name = "caller";
    auto root = Load(file, caller);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->EntityName(), "A");
    const struct {
        const char* node;
        const char* parent;
    } expected[] = {{"A", "caller"}, {"B", "A"}, {"C", "B"}, {"D", "C"}, {"E", "B"}, {"H", "A"}, {"F", "(none)"}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.node);
        EXPECT_EQ(ParentName(e.node), e.parent);
        EXPECT_EQ(Find(e.node)->EntityClass(), "Mesh");
    }
    std::vector<std::string> listed;
    for (const auto& entity : TEntity::entity_list) listed.push_back(entity->name);
    EXPECT_EQ(listed, (std::vector<std::string>{"caller", "A", "B", "C", "D", "E", "H", "F"}))
        << "entities join the world in file order";
}

TEST_F(ModelTest, DeclaredLengthsDecideNesting) {
    // B's length ends it before C, so C is B's sibling, not its child.
    ModelWriter file;
    file.Begin("NODE").Node("A");
    file.Begin("NODE", 0).Node("B");
    file.Begin("ANIM").Int(0).Int(0).Float(0).End();
    file.End();
    LeafNode(file, "C");
    Load(file);
    EXPECT_EQ(ParentName("B"), "A");
    EXPECT_EQ(ParentName("C"), "A");
}

TEST_F(ModelTest, NestingDeeperThanAHundredLevelsLoads) {
    constexpr int kDepth = 150;
    ModelWriter file;
    for (int level = 0; level < kDepth; ++level) file.Begin("NODE").Node("n" + std::to_string(level));
    file.Begin("ANIM").Int(0).Int(0).Float(0).End();
    file.End();  // the deepest node
    file.End();
    LeafNode(file, "late");  // back up to level 148: found by walking down the last children
    auto root = Load(file);
    ASSERT_TRUE(root);
    for (int level = 1; level < kDepth; ++level)
        ASSERT_EQ(ParentName("n" + std::to_string(level)), "n" + std::to_string(level - 1)) << level;
    EXPECT_EQ(ParentName("late"), "n147");
}

TEST_F(ModelTest, ANodeWithoutEntityLeavesItsChildrenAParent) {
    // B makes no entity, so C hangs from the last entity made, A.
    ModelWriter file;
    file.Begin("NODE").Node("A");
    OpenNodeWithoutEntity(file, "B");
    file.Begin("NODE").Node("C");
    LeafNode(file, "C1");
    file.End();
    file.End();  // B
    Load(file);
    EXPECT_EQ(ParentName("C"), "A");
    EXPECT_EQ(ParentName("C1"), "C");
}

TEST_F(ModelTest, AWalkThatFindsNoEntityEndsWithoutAParent) {
    // A made an entity but none below it did; G back at level 3 walks from A into nothing.
    ModelWriter file;
    file.Begin("NODE").Node("A");
    file.Begin("ANIM").Int(0).Int(0).Float(0).End();
    OpenNodeWithoutEntity(file, "B");
    OpenNodeWithoutEntity(file, "C");
    OpenNodeWithoutEntity(file, "D");
    OpenNodeWithoutEntity(file, "E");
    file.End();  // E
    file.End();  // D
    LeafNode(file, "G");
    file.Bytes();
    auto root = Load(file);
    ASSERT_TRUE(root);
    EXPECT_EQ(ParentName("G"), "(none)");
    EXPECT_EQ(root->CountChildren(), 0);
}

TEST_F(ModelTest, AFirstEntityMadeInsideANodeStaysUnderTheCaller) {
    ModelWriter file;
    OpenNodeWithoutEntity(file, "outer");
    LeafNode(file, "inner");
    auto caller = TPivot::CreatePivot(nullptr);
    auto root = Load(file, caller);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->EntityName(), "inner");
    EXPECT_EQ(root->GetParent(), caller);
    EXPECT_EQ(caller->CountChildren(), 1);
}

TEST_F(ModelTest, ALeafNodeAtTheEndMakesNothing) {
    ModelWriter file;
    file.Begin("NODE").Node("alone", {1, 2, 3});
    EXPECT_EQ(Load(file), nullptr);
    EXPECT_EQ(WorldSize(), 0);
}

TEST_F(ModelTest, TheNodeHeaderGivesNameAndTransform) {
    ModelWriter file;
    file.Begin("NODE").Node(std::string("caf\xE9"), {1, 2, 3}, {2, 3, 4}, {1, 0, 0, 0});
    file.Begin("ANIM").Int(0).Int(0).Float(0).End();
    auto mesh = Load(file);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->name, std::string("caf\xE9")) << "one character a byte";
    EXPECT_EQ(mesh->EntityClass(), "Mesh");
    EXPECT_EQ(mesh->CountSurfaces(), 0);
    EXPECT_EQ(std::vector<float>({mesh->px, mesh->py, mesh->pz}), (std::vector<float>{1, 2, -3}));
    EXPECT_EQ(std::vector<float>({mesh->sx, mesh->sy, mesh->sz}), (std::vector<float>{2, 3, 4}));
    EXPECT_EQ(std::vector<float>({mesh->rx, mesh->ry, mesh->rz}), (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(std::vector<float>({mesh->qw, mesh->qx, mesh->qy, mesh->qz}), (std::vector<float>{1, 0, 0, 0}));
    const auto& g = mesh->mat.grid;
    EXPECT_EQ(std::vector<float>({g[0][0], g[1][1], g[2][2], g[3][0], g[3][1], g[3][2], g[3][3]}),
              (std::vector<float>{2, 3, 4, 1, 2, -3, 1}));
}

// The loaded angles describe the loaded matrix: rebuilding a node's matrix from them, as
// every transform setter does, leaves it where the file put it.
TEST_F(ModelTest, LoadedAnglesAgreeWithTheLoadedMatrix) {
    const float c15 = std::cos(0.2617994f), s15 = std::sin(0.2617994f);
    const float c45 = std::cos(0.7853982f), s45 = std::sin(0.7853982f);
    const ModelWriter::Quat turns[] = {
        {c15, 0, s15, 0}, {c45, s45, 0, 0}, {c45, 0, 0, s45}, {0.8f, 0.2f, 0.4f, 0.4f}, {c15, s15, 0, 0},
    };
    for (const auto& turn : turns) {
        SCOPED_TRACE(::testing::PrintToString(turn));
        ModelWriter file;
        file.Begin("NODE").Node("root", {0, 0, 0}, {1, 1, 1}, {c45, 0, s45, 0});
        LeafNode(file, "child", {1, 2, 3}, turn);
        auto root = Load(file);
        ASSERT_TRUE(root);
        auto child = Find("child");
        const TMatrix loaded = child->mat;
        root->PositionEntity(0, 0, 0, 0);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) EXPECT_NEAR(child->mat.grid[i][j], loaded.grid[i][j], 1e-4f) << i << j;
        ClearWorld();
    }
}

TEST_F(ModelTest, AChildMatrixIsItsParentsTimesItsOwn) {
    // The parent's matrix has the rows (0, 0, -1), (0, 1, 0), (1, 0, 0) and (0, 0, 10): the
    // child's x of 1 turns into z -1 before the parent's move.
    const float c45 = std::cos(0.7853982f), s45 = std::sin(0.7853982f);
    ModelWriter file;
    file.Begin("NODE").Node("parent", {0, 0, -10}, {1, 1, 1}, {c45, 0, s45, 0});
    LeafNode(file, "child", {1, 0, 0});
    Load(file);
    const auto& child = Find("child")->mat.grid;
    EXPECT_NEAR(child[3][0], 0, 1e-5f);
    EXPECT_NEAR(child[3][1], 0, 1e-5f);
    EXPECT_NEAR(child[3][2], 9, 1e-5f);
}

}  // namespace
}  // namespace korvelle_test
