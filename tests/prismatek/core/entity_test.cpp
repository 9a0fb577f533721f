/*
 * Checks the scene graph that entities keep. It covers creation and the entity list kept in draw
 * order, parent and child links and the refusal of cycles, and re-parenting with and without
 * keeping the world transform. It also covers freeing and copying whole subtrees, and the hooks
 * through which picking and the pick and collision lists are reached. Pivots stand in for every
 * kind of entity; the fixture's helper names each one, so lists can be compared as names. The
 * DeepChain fixture builds a 400-link chain with mixed scales and, after each change in a
 * cumulative series, compares every entity's Hidden answer and global scales with a walk to the
 * root.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "prismatek/core/entity.h"
#include "prismatek/core/pivot.h"
#include "prismatek/surfaces/brush.h"
#include "support/engine_test.h"
#include "support/geometry.h"

namespace korvelle_test {
namespace {

using Entity = std::shared_ptr<TEntity>;

class SceneGraph : public EngineTest {
protected:
    // Creates a listed pivot under the given parent, none by default, and names it so that lists
    // and searches can be checked by name.
    static Entity Pivot(const std::string& name, const Entity& parent = nullptr) {
        auto p = TPivot::CreatePivot(parent);
        p->NameEntity(name);
        return p;
    }

    static std::vector<std::string> Names(const TEntityList& list) {
        std::vector<std::string> names;
        for (const auto& e : list) names.push_back(e->name);
        return names;
    }
};

TEST_F(SceneGraph, ANewEntityHasTheRecordDefaultsAndNoMatrixYet) {
    // An entity made by platform::New alone is not yet placed in the world, so its matrix is still
    // all zeros.
    auto e = platform::New<TPivot>();
    for (const auto& row : e->mat.grid)
        for (float v : row) EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(e->sx, 1.0f);
    // The default box runs from -1 with width 2, a unit box about the origin along x.
    EXPECT_EQ(e->box_x, -1.0f);
    EXPECT_EQ(e->box_w, 2.0f);
    EXPECT_EQ(e->radius_y, 1.0f);
    EXPECT_EQ(e->anim_dir, 1);
    // A new entity already holds one animation sequence entry in each list.
    EXPECT_EQ(e->anim_seqs_first.size(), 1u);
    EXPECT_EQ(e->anim_seqs_last.size(), 1u);
    ASSERT_NE(e->brush, nullptr);
    EXPECT_EQ(e->brush->alpha, 1.0f);
    EXPECT_FALSE(e->link.has_value());
}

TEST_F(SceneGraph, CreatePivotListsItWithItsWorldMatrix) {
    auto root = TPivot::CreatePivot(nullptr);
    // The root is positioned before the child exists, so the child's world z of 3 shows it takes
    // the parent's matrix at creation.
    root->PositionEntity(1, 2, 3, 0);
    auto child = TPivot::CreatePivot(root);
    EXPECT_EQ(child->EntityClass(), "Pivot");
    EXPECT_EQ(child->GetParent(), root);
    EXPECT_EQ(TEntity::entity_list.Count(), 2u);
    EXPECT_FLOAT_EQ(child->EntityZ(1), 3.0f);
    EXPECT_EQ(child->mat.grid[0][0], 1.0f);
}

TEST_F(SceneGraph, EntityListAddOrdersByDrawOrder) {
    struct Case {
        const char* name;
        int order;
    };
    // Higher orders go first. Within a positive order the later entity goes first (2b before 2a);
    // within zero or a negative order the earlier entity stays first (0a before 0b, -1a before
    // -1b).
    const Case cases[] = {{"0a", 0}, {"0b", 0}, {"2a", 2}, {"1", 1}, {"2b", 2}, {"-1a", -1}, {"-2", -2}, {"-1b", -1}};
    TEntityList list;
    for (const auto& c : cases) {
        auto e = Pivot(c.name);
        e->order = c.order;
        e->EntityListAdd(list);
    }
    EXPECT_EQ(Names(list), (std::vector<std::string>{"2b", "2a", "1", "0a", "0b", "-1a", "-1b", "-2"}));
}

TEST_F(SceneGraph, EntityOrderChangesOnlyTheField) {
    auto a = Pivot("a");
    auto b = Pivot("b");
    b->EntityOrder(5);
    EXPECT_EQ(b->order, 5);
    // The entity list keeps creation order a, b: b is not moved to the front as EntityListAdd
    // would place it.
    EXPECT_EQ(Names(TEntity::entity_list), (std::vector<std::string>{"a", "b"}));
}

TEST_F(SceneGraph, ChildrenByIndexAndByName) {
    // root: A (A1 named N, A2, A3), B named N
    auto root = Pivot("root");
    auto a = Pivot("A", root);
    auto a1 = Pivot("N", a);
    auto a2 = Pivot("A2", a);
    Pivot("A3", a);
    auto b = Pivot("N", root);

    EXPECT_EQ(root->CountChildren(), 2);
    // Child indices start at 1, so 0 and anything past the count answer null.
    EXPECT_EQ(root->GetChild(1), a);
    EXPECT_EQ(root->GetChild(0), nullptr);
    EXPECT_EQ(root->GetChild(3), nullptr);
    // The search goes depth first in child order, so N under A is found before the direct child B,
    // also named N.
    EXPECT_EQ(root->FindChild("N"), a1);
    EXPECT_EQ(root->FindChild("A3")->GetParent(), a);
    EXPECT_EQ(root->FindChild("root"), nullptr);  // the receiver itself is not searched

    EXPECT_EQ(TEntity::CountAllChildren(root, 0), 5);
    // The second argument is added to the count: 10 + 5 = 15.
    EXPECT_EQ(TEntity::CountAllChildren(root, 10), 15);
    int count = 0;
    // The depth-first numbering is A 1, its N 2, A2 3, A3 4, B 5, so index 3 is A2.
    EXPECT_EQ(root->GetChildFromAll(3, count, nullptr), a2);
    count = 0;
    EXPECT_EQ(root->GetChildFromAll(5, count, nullptr), b);
    count = 0;
    EXPECT_EQ(root->GetChildFromAll(6, count, nullptr), nullptr);
    // When the index runs past the end, count is left at the number of descendants walked, 5.
    EXPECT_EQ(count, 5);
    count = 0;
    // The third argument becomes the root of the walk: under A, N is 1 and A2 is 2.
    EXPECT_EQ(root->GetChildFromAll(2, count, a), a2);
}

TEST_F(SceneGraph, HiddenFollowsAncestors) {
    auto grandparent = Pivot("g");
    auto parent = Pivot("p", grandparent);
    auto child = Pivot("c", parent);
    EXPECT_EQ(child->Hidden(), 0);
    grandparent->HideEntity();
    // Hiding an ancestor makes the child report hidden without touching its own hide field.
    EXPECT_EQ(child->Hidden(), 1);
    EXPECT_EQ(child->hide, 0);
    grandparent->ShowEntity();
    EXPECT_EQ(child->Hidden(), 0);
    parent->hide = 2;  // only the value 1 hides
    EXPECT_EQ(child->Hidden(), 0);
}

TEST_F(SceneGraph, AnEntityCannotBecomeItsOwnAncestor) {
    auto root = Pivot("root");
    auto child = Pivot("child", root);
    auto grandchild = Pivot("grandchild", child);
    root->PositionEntity(4, 0, 0, 0);
    for (const auto& target : {root, child, grandchild}) {
        // Each way of hanging root under itself or under one of its descendants is refused. Root
        // keeps no parent and its world x stays 4.
        root->EntityParent(target, 1);
        root->EntityParent(target, 0);
        root->AddParent(target);
        EXPECT_EQ(root->GetParent(), nullptr);
        EXPECT_FLOAT_EQ(root->EntityX(1), 4.0f);
    }
    // Parenting child under its own grandchild is refused too, so child stays under root.
    child->EntityParent(grandchild, 0);
    EXPECT_EQ(child->GetParent(), root);
    EXPECT_EQ(root->CountChildren(), 1);
    EXPECT_EQ(root->FindChild("grandchild"), grandchild);  // the walk still ends
}

TEST_F(SceneGraph, EntityParentToNullKeepsTheWorldTransform) {
    auto parent = Pivot("p");
    parent->PositionEntity(3, 4, 5, 0);
    parent->RotateEntity(0, 90, 0, 0);
    parent->ScaleEntity(2, 2, 2, 0);
    auto child = Pivot("c", parent);
    child->PositionEntity(1, 0, 0, 0);
    child->TurnEntity(0, 30, 0, 0);
    const float x = child->EntityX(1), y = child->EntityY(1), z = child->EntityZ(1);
    const float yaw = child->EntityYaw(1);

    // Detaching with global 0 still keeps the world position, the yaw and the world scale 2
    // inherited from the parent.
    child->EntityParent(nullptr, 0);
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_EQ(parent->CountChildren(), 0);
    EXPECT_NEAR(child->EntityX(1), x, 1e-5);
    EXPECT_NEAR(child->EntityY(1), y, 1e-5);
    EXPECT_NEAR(child->EntityZ(1), z, 1e-5);
    EXPECT_NEAR(child->EntityYaw(1), yaw, 1e-4);
    EXPECT_FLOAT_EQ(child->EntityScaleX(1), 2.0f);
}

TEST_F(SceneGraph, EntityParentWithGlobalZeroCarriesTheOldGlobalsAsLocals) {
    auto entity = Pivot("e");
    entity->PositionEntity(1, 2, 3, 0);
    auto grandchild = Pivot("g", entity);
    grandchild->PositionEntity(0, 1, 0, 0);
    auto parent = Pivot("p");
    parent->PositionEntity(10, 0, 0, 0);

    // Global 0 carries the locals over unchanged, so the world x becomes the new parent's 10 plus
    // 1 = 11.
    entity->EntityParent(parent, 0);
    EXPECT_FLOAT_EQ(entity->EntityX(0), 1.0f);
    EXPECT_FLOAT_EQ(entity->EntityX(1), 11.0f);
    EXPECT_FLOAT_EQ(grandchild->EntityX(1), 11.0f);  // children follow at once
    // The grandchild follows: y is 2 + 1 = 3 and x is 11.
    EXPECT_FLOAT_EQ(grandchild->EntityY(1), 3.0f);

    entity->EntityParent(parent, 1);  // keeps its place in the world
    EXPECT_FLOAT_EQ(entity->EntityX(1), 11.0f);
    // With the same parent and the world x 11 kept, the local x stays 1.
    EXPECT_FLOAT_EQ(entity->EntityX(0), 1.0f);
}

TEST_F(SceneGraph, ReparentingToTheSameParentMovesToTheEnd) {
    auto parent = Pivot("p");
    auto first = Pivot("first", parent);
    Pivot("second", parent);
    // Parenting an entity to the parent it already has moves it to the end of the child list.
    first->EntityParent(parent, 1);
    EXPECT_EQ(Names(parent->child_list), (std::vector<std::string>{"second", "first"}));
}

TEST_F(SceneGraph, FreeEntityRemovesTheWholeSubtreeFromEveryList) {
    std::vector<TEntity*> left;
    TEntity::hooks.leave_lists = [&](TEntity& e) { left.push_back(&e); };
    auto keep = Pivot("keep");
    auto root = Pivot("root", keep);
    auto child = Pivot("child", root);
    auto grandchild = Pivot("grandchild", child);
    grandchild->pick_mode = 2;
    child->collision_type = 4;

    root->FreeEntity();
    EXPECT_EQ(Names(TEntity::entity_list), (std::vector<std::string>{"keep"}));
    EXPECT_EQ(keep->CountChildren(), 0);
    // Only child and grandchild, which have a collision type and a pick mode, reach the hook, in
    // the walk's order. Root has neither and does not.
    EXPECT_EQ(left, (std::vector<TEntity*>{child.get(), grandchild.get()}));
    for (const auto& e : {root, child, grandchild}) {
        EXPECT_EQ(e->GetParent(), nullptr);
        EXPECT_EQ(e->CountChildren(), 0);
        // A freed entity gives up its brush and its link.
        EXPECT_EQ(e->brush, nullptr);
        EXPECT_FALSE(e->link.has_value());
    }
    EXPECT_EQ(grandchild->name, "grandchild");  // scalar fields and texts stay
}

TEST_F(SceneGraph, AFreedEntityCanBeFreedAndUsedAgainHarmlessly) {
    auto parent = Pivot("p");
    auto child = Pivot("c", parent);
    // A second free, freeing a parent whose child is already freed, and the setters called on the
    // freed child must all go through without failing.
    child->FreeEntity();
    child->FreeEntity();
    parent->FreeEntity();
    child->PositionEntity(1, 2, 3, 1);
    child->EntityColor(255, 0, 0);
    child->PaintEntity(TBrush::CreateBrush(1, 2, 3));
    child->EntityParent(nullptr, 1);
    // A freed entity still moves itself: its world x is 1 after positioning.
    EXPECT_FLOAT_EQ(child->EntityX(1), 1.0f);
    EXPECT_TRUE(TEntity::entity_list.Empty());
}

TEST_F(SceneGraph, AFreedEntityStaysDetachedFromParentsAndChildren) {
    auto parent = Pivot("p");
    auto freed = Pivot("freed");
    auto live = Pivot("live");
    freed->FreeEntity();
    for (const int global : {0, 1}) {
        // With or without keeping the world transform, a freed entity takes no parent and no
        // child.
        freed->EntityParent(parent, global);
        live->EntityParent(freed, global);
    }
    freed->AddParent(parent);
    live->AddParent(freed);
    EXPECT_EQ(freed->GetParent(), nullptr);
    EXPECT_EQ(freed->CountChildren(), 0);
    EXPECT_EQ(live->GetParent(), nullptr);
    EXPECT_EQ(parent->CountChildren(), 0);

    auto copy = parent->CopyEntity(nullptr);  // copies nothing back into the world
    EXPECT_EQ(copy->CountChildren(), 0);
    // The list holds p, live and p's copy; the freed entity is never listed again.
    EXPECT_EQ(Names(TEntity::entity_list), (std::vector<std::string>{"p", "live", "p"}));
}

TEST_F(SceneGraph, AParentReleasedWithoutFreeingLeavesNoDanglingParent) {
    auto child = Pivot("child");
    {
        auto parent = platform::New<TPivot>();  // never listed: the child holds the only path to it
        child->EntityParent(parent, 0);
        EXPECT_EQ(child->GetParent(), parent);
    }
    // Once the only owner lets go of the parent, GetParent answers null instead of a destroyed
    // object, and Hidden stops there.
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_EQ(child->Hidden(), 0);
}

TEST_F(SceneGraph, CopyEntityCopiesTheSubtreeShownWithItsMatrices) {
    auto source = Pivot("source");
    source->PositionEntity(1, 0, 0, 0);
    source->RotateEntity(0, 90, 0, 0);
    source->EntityOrder(5);
    source->HideEntity();
    source->cull_radius = 3;
    source->box_d = 7;
    auto child = Pivot("child", source);
    child->PositionEntity(0, 0, 2, 0);
    auto target = Pivot("target");
    target->PositionEntity(0, 10, 0, 0);

    auto copy = source->CopyEntity(target);
    // The copy is shown even though its source is hidden. Order, name, cull radius and box take
    // the source's values.
    EXPECT_EQ(copy->hide, 0);
    EXPECT_EQ(copy->order, 5);
    EXPECT_EQ(copy->name, "source");
    EXPECT_EQ(copy->cull_radius, 3.0f);
    EXPECT_EQ(copy->box_d, 7.0f);
    EXPECT_EQ(copy->GetParent(), target);
    // The copy's brush has the default alpha.
    EXPECT_EQ(copy->brush->alpha, 1.0f);
    // Listed where a new entity of order 0 goes, after its own child's copy.
    EXPECT_EQ(Names(TEntity::entity_list), (std::vector<std::string>{"source", "child", "target", "child", "source"}));

    auto child_copy = copy->GetChild(1);
    ASSERT_NE(child_copy, nullptr);
    EXPECT_NEAR(copy->EntityX(1), 1, 1e-5);  // the target's matrix times the source's world matrix
    EXPECT_NEAR(copy->EntityY(1), 10, 1e-5);
    EXPECT_NEAR(child_copy->EntityX(1), -1, 1e-5);  // rebuilt under the copy: yawed left, +z is -x
    EXPECT_NEAR(child_copy->EntityY(1), 10, 1e-5);
}

TEST_F(SceneGraph, CopyingUnderItselfCopiesOnlyTheFormerChildren) {
    auto source = Pivot("source");
    Pivot("a", source);
    Pivot("b", source);
    // Only a and b, the children source had before the copy joined them, are copied. So source has
    // 5 descendants: a, b, the copy and the copy's two children.
    auto copy = source->CopyEntity(source);
    EXPECT_EQ(Names(source->child_list), (std::vector<std::string>{"a", "b", "source"}));
    EXPECT_EQ(Names(copy->child_list), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(TEntity::CountAllChildren(source, 0), 5);
}

TEST_F(SceneGraph, CopiesJoinThePickAndCollisionListsOfTheirSource) {
    std::vector<TEntity*> joined;
    TEntity::hooks.join_lists = [&](const Entity& e) { joined.push_back(e.get()); };
    auto plain = Pivot("plain");
    auto pickable = Pivot("pickable");
    pickable->pick_mode = 3;
    pickable->obscurer = 1;
    auto plain_copy = plain->CopyEntity(nullptr);
    auto pickable_copy = pickable->CopyEntity(nullptr);
    // The join_lists hook is called only for the copy whose source has a pick mode; the plain copy
    // never reaches it.
    EXPECT_EQ(joined, (std::vector<TEntity*>{pickable_copy.get()}));
    EXPECT_EQ(pickable_copy->pick_mode, 3);
    EXPECT_EQ(pickable_copy->obscurer, 1);
}

TEST_F(SceneGraph, PickForwardsPassTheirArgumentsThrough) {
    auto e = Pivot("e");
    // With no hooks set, LinePick answers null and EntityVisible answers 1.
    EXPECT_EQ(e->LinePick(0, 0, 0, 1, 1, 1, 2), nullptr);
    EXPECT_EQ(e->EntityVisible(e, e), 1);

    float seen_radius = -1;
    // The line-pick hook receives the radius unchanged, and LinePick answers what the hook
    // returns.
    TEntity::hooks.line_pick = [&](float, float, float, float, float, float, float radius) {
        seen_radius = radius;
        return e;
    };
    TEntity::hooks.entity_pick = [&](const Entity& from, float range) { return range == 7 ? from : nullptr; };
    EXPECT_EQ(e->LinePick(0, 0, 0, 1, 1, 1, 2), e);
    EXPECT_EQ(seen_radius, 2.0f);
    EXPECT_EQ(e->EntityPick(7), e);
}

TEST_F(SceneGraph, ResetEntityStartsTheNextSweptMoveHere) {
    auto e = Pivot("e");
    e->PositionEntity(1, 2, 3, 0);
    e->no_collisions = 2;
    e->collision.resize(2);
    // ResetEntity clears the collision records and takes the current position as the old position.
    e->ResetEntity();
    EXPECT_EQ(e->no_collisions, 0);
    EXPECT_TRUE(e->collision.empty());
    EXPECT_FLOAT_EQ(e->old_x, 1);
    EXPECT_FLOAT_EQ(e->old_z, 3);
}

// A long parent chain must move, search, copy and free without deep recursion.
TEST_F(SceneGraph, AThousandDeepChainTransformsCopiesAndFrees) {
    constexpr int kDepth = 1000;
    auto root = Pivot("root");
    Entity leaf = root;
    for (int i = 0; i < kDepth; ++i) {
        leaf = Pivot("link", leaf);
        // Each link sits one unit further along z than the one before, so the leaf's world z
        // equals the depth, 1000.
        leaf->PositionEntity(0, 0, 1, 0);
    }
    leaf->NameEntity("leaf");
    root->PositionEntity(5, 0, 0, 0);
    EXPECT_FLOAT_EQ(leaf->EntityX(1), 5.0f);
    EXPECT_FLOAT_EQ(leaf->EntityZ(1), kDepth);
    // Placing the leaf at world 0 has to undo all 1000 offsets; the tolerance allows for rounding
    // gathered along the chain.
    leaf->PositionEntity(0, 0, 0, 1);
    EXPECT_NEAR(leaf->EntityZ(1), 0, 1e-3);
    EXPECT_EQ(root->FindChild("leaf"), leaf);
    EXPECT_EQ(TEntity::CountAllChildren(root, 0), kDepth);

    auto copy = root->CopyEntity(nullptr);
    // The copy of the whole chain has as many descendants, and its leaf sits where the original
    // leaf does.
    EXPECT_EQ(TEntity::CountAllChildren(copy, 0), kDepth);
    auto leaf_copy = copy->FindChild("leaf");
    ASSERT_NE(leaf_copy, nullptr);
    EXPECT_NEAR(leaf_copy->EntityX(1), leaf->EntityX(1), 1e-3);
    EXPECT_NEAR(leaf_copy->EntityZ(1), leaf->EntityZ(1), 1e-3);

    root->FreeEntity();
    copy->FreeEntity();
    // Freeing both roots empties the list, and the freed leaf keeps no parent.
    EXPECT_TRUE(TEntity::entity_list.Empty());
    EXPECT_EQ(leaf->GetParent(), nullptr);
}

}  // namespace
}  // namespace korvelle_test

namespace korvelle_test {
namespace {

// ---- What an entity takes from its ancestors, on long chains -------------------------------------

// Hidden and the global scales the long way: a walk from the entity to the root.
int HiddenByWalk(const TEntity& e) {
    // The entity itself or any ancestor with hide exactly 1 hides it; other values do not.
    for (const TEntity* a = &e; a; a = a->parent)
        if (a->hide == 1) return 1;
    return 0;
}

// Multiplies the local scales per axis from the entity up to the root, taking no rotation into
// account; no step of DeepChain turns an entity.
std::array<float, 3> ScaleByWalk(const TEntity& e) {
    std::array<float, 3> scale{e.sx, e.sy, e.sz};
    for (const TEntity* a = e.parent; a; a = a->parent) {
        scale[0] *= a->sx;
        scale[1] *= a->sy;
        scale[2] *= a->sz;
    }
    return scale;
}

class DeepChain : public SceneGraph {
protected:
    static constexpr int kDepth = 400;
    std::vector<Entity> chain;  // each under the one before
    Entity other;               // a second root to hang parts of the chain under

    void SetUp() override {
        SceneGraph::SetUp();
        other = Pivot("other");
        // A mirror on z and unequal x and y scales, so anything hung under it changes sign and
        // size.
        other->ScaleEntity(2, 0.5f, -1, 0);
        Entity parent;
        for (int i = 0; i < kDepth; ++i) {
            chain.push_back(Pivot("c" + std::to_string(i), parent));
            parent = chain.back();
            // The eight values are read at different offsets for each axis: link 0 gets 1, 1, 1.5
            // and link 1 gets 2, -1, 1. Products along the chain therefore keep changing sign and
            // size.
            const float s[] = {1, 2, 0.5f, 1, -1, 1.5f, 1, 0.75f};
            chain.back()->ScaleEntity(s[i % 8], s[(i + 3) % 8], s[(i + 5) % 8], 0);
        }
    }

    // Every entity of the chain and of the second root's tree, against the walk.
    void ExpectAnswersOfTheWalk(const std::string& step) {
        // Starts with every chain link, freed ones included, then adds every listed entity. Copies
        // made by a step are covered, and listed links are checked twice.
        std::vector<Entity> all(chain);
        for (const auto& e : TEntity::entity_list) all.push_back(e);
        for (const auto& e : all) {
            EXPECT_EQ(e->Hidden(), HiddenByWalk(*e)) << step << ": " << e->name;
            // The same product, multiplied in another order: equal within rounding.
            const std::array<float, 3> walk = ScaleByWalk(*e);
            const std::array<float, 3> kept{e->EntityScaleX(1), e->EntityScaleY(1), e->EntityScaleZ(1)};
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(kept[axis], walk[axis], 1e-5f * std::fabs(walk[axis])) << step << ": " << e->name;
        }
    }
};

TEST_F(DeepChain, HiddenAndTheGlobalScalesAnswerAsTheWalkToTheRootAfterEveryChange) {
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    // The steps build on one another, so each change acts on the scene left by all the steps
    // before it.
    const std::vector<Step> steps = {
        {"built", [] {}},
        {"hide a middle link", [&] { chain[100]->HideEntity(); }},
        {"hide one below it", [&] { chain[250]->HideEntity(); }},
        {"show the middle link", [&] { chain[100]->ShowEntity(); }},
        {"hide the root", [&] { chain[0]->HideEntity(); }},
        {"hide again, show what lies under it", [&] { chain[0]->HideEntity(), chain[250]->ShowEntity(); }},
        {"show the root", [&] { chain[0]->ShowEntity(); }},
        {"scale an ancestor", [&] { chain[10]->ScaleEntity(4, -2, 0.25f, 0); }},
        {"scale an ancestor in the world", [&] { chain[30]->ScaleEntity(8, 1, 2, 1); }},
        {"hide, then re-parent under a shown root", [&] {
             chain[50]->HideEntity();
             chain[200]->EntityParent(other, 0);
         }},
        {"back under the chain, keeping its place", [&] { chain[200]->EntityParent(chain[199], 1); }},
        {"hang the hidden part of the chain under another", [&] {
             other->HideEntity();
             chain[50]->ShowEntity();
             // chain[300] and its tail now hang under the hidden other, so they report hidden
             // while chain[50] is shown again.
             chain[300]->AddParent(other);
         }},
        {"to the root", [&] { chain[300]->EntityParent(nullptr, 0); }},
        {"a copy of a long part", [&] { chain[150]->CopyEntity(chain[20]); }},
        {"free a middle link", [&] { chain[120]->FreeEntity(); }},
        {"scale what remains", [&] { chain[5]->ScaleEntity(0.5f, 0.5f, 2, 0); }},
    };
    for (const Step& step : steps) {
        step.change();
        ExpectAnswersOfTheWalk(step.name);
        // Stops at the first step that fails, so its messages are not buried under the failures
        // that follow from it.
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace korvelle_test
