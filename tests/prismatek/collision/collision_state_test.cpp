/*
 * Checks the bookkeeping behind collisions: which per-type list in TCollisionPair::ent_lists holds
 * an entity, how EntityType spreads to descendants, how impact records are read by index, and how
 * a rule for a repeated type pair replaces the earlier one. The fixture adds TypeList, a snapshot
 * of one type's list.
 */
#include <vector>

#include "collision_world.h"
#include "prismatek/collision/collision_update.h"

namespace korvelle_test {
namespace {

using Entity = std::shared_ptr<TEntity>;

class CollisionStateTest : public CollisionWorld {
protected:
    // A type whose list has not been made yet is null here and reads as empty.
    static std::vector<Entity> TypeList(int type) {
        const auto& list = TCollisionPair::ent_lists[type];
        return list ? std::vector<Entity>(list->begin(), list->end()) : std::vector<Entity>{};
    }
};

TEST_F(CollisionStateTest, AnEntityStandsInTheListOfItsTypeOnly) {
    auto e = Pivot(1, 2, 3);
    EXPECT_EQ(e->GetEntityType(), 0);
    e->EntityType(3, 0);
    e->EntityType(5, 0);
    EXPECT_TRUE(TypeList(3).empty());
    EXPECT_EQ(TypeList(5), std::vector<Entity>{e});

    e->PositionEntity(4, 5, 6, 1);
    e->EntityType(5, 0);  // the same type again: still listed once, swept from here
    EXPECT_EQ(TypeList(5), std::vector<Entity>{e});
    // Setting the type again moved the sweep's start, old_x and old_z, to the position just set.
    EXPECT_EQ(e->old_x, 4);
    EXPECT_EQ(e->old_z, 6);

    // The copy takes e's type and joins the list after it.
    auto copy = e->CopyEntity(nullptr);
    EXPECT_EQ(TypeList(5), (std::vector<Entity>{e, copy}));
    e->FreeEntity();
    EXPECT_EQ(TypeList(5), std::vector<Entity>{copy});
    e->EntityType(0, 0);
    e->EntityType(5, 0);  // a freed entity does not come back
    copy->EntityType(0, 0);
    EXPECT_TRUE(TypeList(5).empty());
    EXPECT_NE(TCollisionPair::ent_lists[5], nullptr) << "a list once made stays";
}

TEST_F(CollisionStateTest, TheRecursiveFlagOneTypesEveryDescendantDepthFirst) {
    auto root = Pivot(0, 0, 0);
    auto first = Pivot(0, 0, 0, root), grandchild = Pivot(0, 0, 0, first), second = Pivot(0, 0, 0, root);
    // A flag of 2 types the root alone. A flag of 1 then types the whole tree in the order root,
    // first, grandchild, second, and takes the root out of type 4's list.
    root->EntityType(4, 2);
    EXPECT_EQ(TypeList(4), std::vector<Entity>{root});
    root->EntityType(7, 1);
    EXPECT_EQ(TypeList(7), (std::vector<Entity>{root, first, grandchild, second}));
    EXPECT_TRUE(TypeList(4).empty());
}

TEST_F(CollisionStateTest, ImpactsAreNumberedFromOneAndOutsideReadAsNothing) {
    TGlobal::Collisions(1, 2, 1, 1);
    auto target = Ball(5, 0, 0);
    target->EntityType(2, 0);
    auto mover = Pivot(0, 0, 0);
    mover->EntityType(1, 0);
    mover->PositionEntity(10, 0, 0, 1);
    UpdateCollisions();
    // Impacts are indexed from 1 to CountCollisions. The x normal of -1 points back toward the
    // mover, which came from x 0 toward the ball at x 5.
    ASSERT_EQ(mover->CountCollisions(), 1);
    EXPECT_EQ(mover->CollisionEntity(1), target);
    EXPECT_EQ(mover->CollisionNX(1), -1);
    EXPECT_GT(mover->CollisionTime(1), 0);

    for (int index : {0, -1, 2}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(mover->CollisionX(index), 0.0f);
        EXPECT_EQ(mover->CollisionNX(index), 0.0f);
        EXPECT_EQ(mover->CollisionTime(index), 0.0f);
        EXPECT_EQ(mover->CollisionEntity(index), nullptr);
        EXPECT_EQ(mover->CollisionSurface(index), nullptr);
        EXPECT_EQ(mover->CollisionTriangle(index), 0);
    }

    mover->EntityType(0, 0);  // leaving the lists keeps the last results readable
    EXPECT_EQ(mover->CollisionEntity(1), target);
    // ResetEntity drops the recorded impacts, which changing the type did not.
    mover->ResetEntity();
    EXPECT_EQ(mover->CountCollisions(), 0);
}

TEST_F(CollisionStateTest, ARuleForAPairIsChangedInPlace) {
    TGlobal::Collisions(1, 2, 2, 1);
    TGlobal::Collisions(3, 4, 1, 1);
    // The pair 1 and 2 given again overwrites the first rule's method and response instead of
    // adding a third rule.
    TGlobal::Collisions(1, 2, 3, 2);
    ASSERT_EQ(TCollisionPair::list.Count(), 2u);
    const auto rule = TCollisionPair::list.First();
    EXPECT_EQ(rule->col_method, 3);
    EXPECT_EQ(rule->response, 2);
}

}  // namespace
}  // namespace korvelle_test
