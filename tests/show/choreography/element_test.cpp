#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "show/choreography/choreography_fixture.h"
#include "prismatek/surfaces/brush.h"
#include "show/choreography/flyby.h"
#include "show/choreography/keep_turn.h"
#include "support/case_names.h"

namespace korvelle_test {
namespace {

using ElementTest = ChoreographyTest;

TEST_F(ElementTest, InitMakesAHiddenPickablePictureThatKeepsItsOwnTurn) {
    auto element = MakeElement("beach.jpg", 16, 8);
    ASSERT_TRUE(element->sprite);
    ASSERT_TRUE(element->destination);
    EXPECT_EQ(element->sprite->EntityName(), "beach.jpg");
    EXPECT_EQ(element->sprite->view_mode, 2);
    EXPECT_EQ(element->sprite->Hidden(), 1);
    EXPECT_EQ(element->sprite->pick_mode, 3);
    EXPECT_EQ(element->sprite->obscurer, 1);
    // The pick box is the picture's rectangle, 0.1 deep.
    EXPECT_FLOAT_EQ(element->sprite->box_x, -1.0f);
    EXPECT_FLOAT_EQ(element->sprite->box_y, -0.5f);
    EXPECT_FLOAT_EQ(element->sprite->box_z, -0.05f);
    EXPECT_FLOAT_EQ(element->sprite->box_w, 2.0f);
    EXPECT_FLOAT_EQ(element->sprite->box_h, 1.0f);
    EXPECT_FLOAT_EQ(element->sprite->box_d, 0.1f);
    EXPECT_EQ(element->sprite->brush->fx, 17);
    EXPECT_EQ(element->vramsize, 16 * 8 * 4);
    EXPECT_EQ(show.road.TotalSprites, 1);
    EXPECT_EQ(element->AllowNewDestination, 1);
}

TEST_F(ElementTest, InitWithoutASpriteLogsAndLeavesTheElementEmpty) {
    auto element = std::make_shared<TElement>(show);
    const auto log = LoggedBy([&] { EXPECT_EQ(element->init(nullptr, "broken.jpg"), 0); });
    EXPECT_FALSE(element->sprite);
    EXPECT_FALSE(element->destination);
    EXPECT_EQ(show.road.TotalSprites, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"No pixmap to make sprite from", "failed to create element"}));
    // Nothing of the empty element may touch the world.
    EXPECT_EQ(element->Update(0), 0);
    EXPECT_EQ(element->NewDestination(1), 0);
    EXPECT_EQ(element->MakeActive(nullptr), 0);
    EXPECT_EQ(element->Free(), 0);
    EXPECT_EQ(show.road.TotalSprites, 0);
}

TEST(NormalizeTwirl, BringsAnglesIntoTheHalfOpenTurn) {
    const std::pair<float, float> cases[] = {{190, -170}, {-180, -180}, {180, -180}, {540, -180},
                                             {-541, 179}, {0, 0},       {179.5f, 179.5f}};
    for (auto [angle, expected] : cases) EXPECT_FLOAT_EQ(NormalizeTwirl(angle), expected) << angle;
}

// Far from zero, subtracting a whole turn no longer changes a float; the angle is still
// brought into the turn, by what is left over after whole turns.
TEST(NormalizeTwirl, BringsHugeFiniteAnglesIntoTheTurnByTheirRemainder) {
    const float largest = std::numeric_limits<float>::max();
    const std::pair<float, float> cases[] = {{123456792.0f, -168}, {8.6e9f, 112}, {1e10f, -80},
                                             {-1e10f, 80},         {largest, 0},   {-largest, 0}};
    for (auto [angle, expected] : cases) EXPECT_FLOAT_EQ(NormalizeTwirl(angle), expected) << angle;
}

// One element at the origin heading for a destination straight ahead.
class EasingTest : public ElementTest {
protected:
    std::shared_ptr<TElement> element;
    void SetUp() override {
        ElementTest::SetUp();
        element = MakeElement("e");
        element->destination->PositionEntity(0, 0, 100, 0);
        element->UpdateStepValues(1, 0);
        element->AllowNewDestination = 0;
    }
};

TEST_F(EasingTest, AcceleratesByFivePercentPlusAFiftiethFromRest) {
    const float speeds[] = {0.02f, 0.041f, 0.06305f, 0.0862025f};
    float z = 0;
    for (float speed : speeds) {
        element->Update(0);
        z += speed;
        EXPECT_NEAR(element->lastMoveSpeed, speed, 1e-6f);
        EXPECT_NEAR(element->sprite->EntityZ(1), z, 1e-4f);
    }
}

TEST_F(EasingTest, MovesSpeedTimesTweenAndNeverPastTheCeilingOrTheFivePercent) {
    show.loop.tween = 0.5f;
    element->Update(0);
    EXPECT_NEAR(element->sprite->EntityZ(1), 0.01f, 1e-5f);  // speed 0.02, half a step
    show.loop.tween = 1.0f;
    element->lastMoveSpeed = 50;
    const float before = element->sprite->EntityZ(1);
    element->Update(0);
    EXPECT_FLOAT_EQ(element->lastMoveSpeed, 1.0f);  // the ceiling, below 5% of the gap
    EXPECT_NEAR(element->sprite->EntityZ(1) - before, 1.0f, 1e-4f);

    element->destination->PositionEntity(0, 0, element->sprite->EntityZ(1) + 2, 0);
    element->Update(0);
    EXPECT_NEAR(element->lastMoveSpeed, 0.1f, 1e-5f);  // 5% of the 2 left
}

TEST_F(EasingTest, TurnsFromTheStepsStartByTheShareOfTheStepCovered) {
    element->destination->PositionEntity(0, 0, 10, 0);
    element->destination->RotateEntity(0, 90, 0, 0);
    element->UpdateStepValues(1, 0);
    element->lastMoveSpeed = 0;
    element->Update(0);  // measured before the move: nothing covered yet
    EXPECT_NEAR(element->sprite->EntityYaw(0), 0.0f, 1e-4f);
    element->Update(0);  // 0.02 of 10 covered
    EXPECT_NEAR(element->sprite->EntityYaw(0), 90.0f * 0.002f, 1e-3f);
}

TEST_F(EasingTest, AnElementOnItsDestinationNeitherMovesNorTurnsNorForgetsItsSpeed) {
    element->destination->PositionEntity(0, 0, 0.0005f, 0);
    element->destination->RotateEntity(0, 45, 0, 0);
    element->lastMoveSpeed = 0.3f;
    element->Update(0);
    EXPECT_FLOAT_EQ(element->lastMoveSpeed, 0.3f);
    EXPECT_FLOAT_EQ(element->sprite->EntityZ(1), 0.0f);
    EXPECT_FLOAT_EQ(element->sprite->EntityYaw(0), 0.0f);
}

TEST_F(EasingTest, AStepThatBeganOnTheDestinationTakesItsTurnInsteadOfDividingByZero) {
    element->destination->PositionEntity(0, 0, 0, 0);
    element->UpdateStepValues(1, 0);
    ASSERT_EQ(element->stepDistance, 0.0f);
    element->destination->PositionEntity(0, 0, 5, 0);
    element->destination->RotateEntity(0, 30, 0, 0);
    element->Update(0);
    EXPECT_NEAR(element->sprite->EntityYaw(0), 30.0f, 1e-4f);
    EXPECT_TRUE(std::isfinite(element->sprite->EntityPitch(0)));
}

TEST_F(EasingTest, SnapPutsTheSpriteOnItsDestinationAtOnce) {
    element->destination->RotateEntity(10, 20, 30, 0);
    element->Update(1);
    ExpectPlace(World(element->sprite), {0, 0, 100});
    EXPECT_NEAR(element->sprite->EntityYaw(0), 20.0f, 1e-4f);
}

TEST_F(ElementTest, TheWaitCountsRealMillisecondsAndAsksForANewPlaceWhenItEnds) {
    auto elements = ShowPictures(1);
    auto& e = *elements[0];
    show.choreography.positionMode = 1;
    e.UpdateStepValues(1, 0);
    e.changeTime = 3000;
    show.loop.tween = 16.0f / 60.0f;  // a 16 ms frame
    e.Update(0);
    EXPECT_EQ(e.changeTime, 2984);
    e.changeTime = 20;  // runs past zero in a 60 ms frame
    show.loop.tween = 1.0f;
    e.atDestination = 1;
    e.Update(0);
    EXPECT_EQ(e.changeTime, 0);
    EXPECT_EQ(e.atDestination, 0);
    EXPECT_EQ(e.sprite->Hidden(), 0);
    ExpectPlace(Local(e.destination), {0, 0, -1.0f / 3.14159265f});  // mode 1 with n = 1
}

// What an element does when it arrives with no wait running, by its situation.
struct ArrivalCase {
    const char* name;
    int isChild, isActive, specialState, phase, positionMode;
    float pitch;
    std::pair<int, int> drawn;  // the bounds of the wait drawn; (0, 0): none
    int changeTime;             // after arrival
    int hidden;
    int specialStateAfter;
};

class ArrivalTest : public ElementTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(ArrivalTest, FollowsTheFirstRuleThatApplies) {
    const ArrivalCase& c = GetParam();
    auto elements = ShowPictures(10);
    auto& e = *elements[0];
    e.isChild = c.isChild;
    e.isActive = c.isActive;
    e.specialState = c.specialState;
    show.loop.phase = c.phase;
    show.choreography.positionMode = c.positionMode;
    e.destination->RotateEntity(c.pitch, 0, 0, 0);
    e.sprite->ShowEntity();
    e.UpdateStepValues(1, 0);
    if (c.drawn.first != 0) host.draws = {7000};
    e.Update(0);
    EXPECT_EQ(e.atDestination, 1);
    if (c.drawn.first != 0)
        EXPECT_EQ(host.asked, (std::vector<std::pair<int, int>>{c.drawn}));
    else
        EXPECT_TRUE(host.asked.empty());
    EXPECT_EQ(e.changeTime, c.changeTime);
    EXPECT_EQ(e.sprite->Hidden(), c.hidden);
    EXPECT_EQ(e.specialState, c.specialStateAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ArrivalTest,
    ::testing::Values(ArrivalCase{"ReleasedChildHides", 1, 0, 1, 0, 4, 0, {0, 0}, 0, 1, 1},
                      ArrivalCase{"FlyByStageAdvances", 0, 0, 1, 0, 4, 0, {0, 0}, 3000, 0, 2},
                      ArrivalCase{"StandingFlatWaitsLonger", 0, 0, 0, 0, 4, 0, {5000, 45000}, 7000, 0, 0},
                      ArrivalCase{"LyingFlatWaitsShorter", 0, 0, 0, 0, 4, 90, {5000, 15000}, 7000, 0, 0},
                      ArrivalCase{"TrackedWallWaits", 0, 0, 0, 0, 11, 0, {5000, 25000}, 7000, 0, 0},
                      ArrivalCase{"RotatingCubeWaits", 0, 0, 0, 0, 14, 0, {5000, 25000}, 7000, 0, 0},
                      ArrivalCase{"CircleStays", 0, 0, 0, 0, 1, 0, {0, 0}, 0, 0, 0},
                      ArrivalCase{"LeavingPictureHides", 0, 0, 0, 1, 100, 0, {0, 0}, 0, 1, 0},
                      ArrivalCase{"TouchedChildOfALeavingSetHides", 1, 1, 0, 1, 4, 0, {0, 0}, 0, 1, 0}),
    ByCaseName());

// A touched picture with a chain of two children below it.
class TouchTest : public ElementTest {
protected:
    std::vector<std::shared_ptr<TElement>> on;
    std::shared_ptr<TElement> top, middle, bottom;
    void SetUp() override {
        ElementTest::SetUp();
        on = ShowPictures(2);
        top = on[1];
        middle = MakeElement("middle", 8, 4);
        bottom = MakeElement("bottom", 4, 8);
        top->childElement = middle;
        middle->childElement = bottom;
        middle->isChild = bottom->isChild = 1;
        show.choreography.positionMode = 1;
        for (auto& e : on) e->NewDestination(1);
        host.clock.Set(5000);
    }
};

TEST_F(TouchTest, RaisesTheChainBesideThePictureBroughtBeforeTheCamera) {
    const auto log = LoggedBy([&] { top->MakeActive(nullptr); });
    EXPECT_EQ(log, (std::vector<std::string>{"Raised child bottom", "Raised child middle", "Touched p1"}));
    EXPECT_EQ(top->sprite->order, -4);
    EXPECT_EQ(middle->sprite->order, -3);
    EXPECT_EQ(bottom->sprite->order, -2);
    EXPECT_EQ(show.choreography.ActiveElement, top);
    EXPECT_EQ(show.loop.deactivatePictureTime, 35000);
    for (auto& e : {top, middle, bottom}) {
        EXPECT_EQ(e->isActive, 1);
        EXPECT_EQ(e->AllowNewDestination, 0);
        EXPECT_EQ(e->sprite->Hidden(), 0);
    }
    // The touched picture heads for a place before the camera and hangs on it.
    EXPECT_EQ(top->destination->GetParent(), show.scene.Camera);
    EXPECT_EQ(top->sprite->GetParent(), show.scene.Camera);
    ExpectPlace(Local(top->destination), {-0.7f, 0, 2.0f});
    // Each child goes edge to edge beside the picture above it, from its face.
    EXPECT_EQ(middle->destination->GetParent(), top->sprite);
    ExpectPlace(Local(middle->destination), {1.0f + 1.0f, 0, 0});
    EXPECT_EQ(bottom->destination->GetParent(), middle->sprite);
    ExpectPlace(Local(bottom->destination), {1.0f + 0.5f, 0, 0});
    ExpectPlace(Local(bottom->sprite), {0, 0, 0.01f});
    EXPECT_EQ(middle->sprite->brush->fx, 1);
    EXPECT_EQ(middle->parentElement.lock(), top);
    // The name goes over the middle of the touched picture's top edge.
    EXPECT_EQ(show.scene.TextPivot->GetParent(), top->sprite);
    ExpectPlace(Local(show.scene.TextPivot), {0, top->sprite->scale_y, 0});
}

TEST_F(TouchTest, ReleasingThroughAChildReleasesTheWholeChainFromTheTop) {
    top->MakeActive(nullptr);
    host.draws = {150, 150, 150};  // each of the chain reschedules the fly-by
    bottom->MakeInActive(nullptr);
    EXPECT_FALSE(show.choreography.ActiveElement);
    EXPECT_FALSE(show.scene.TextPivot->GetParent());
    for (auto& e : {top, middle, bottom}) {
        EXPECT_EQ(e->isActive, 0);
        EXPECT_EQ(e->AllowNewDestination, 1);
        EXPECT_EQ(e->sprite->order, 0);
    }
    // The children head back onto their parents' faces; the picture to its formation place.
    ExpectPlace(Local(middle->destination), {0, 0, 0.01f});
    ExpectPlace(Local(bottom->destination), {0, 0, 0.01f});
    EXPECT_FALSE(top->destination->GetParent());
    EXPECT_EQ(show.choreography.flyByTime, 5000 + 150 * 1000);
    EXPECT_EQ(host.asked.front(), std::make_pair(120, 240));
}

TEST_F(TouchTest, AReleasedChildRidesBackAndHidesOnItsParentsFace) {
    top->MakeActive(nullptr);
    for (int i = 0; i < 400; ++i) top->Update(0);
    top->MakeInActive(nullptr);
    for (int i = 0; i < 400; ++i) top->Update(0);
    for (auto& child : {middle, bottom}) {
        EXPECT_LT(child->sprite->EntityDistance(child->destination), 0.1f);
        EXPECT_EQ(child->sprite->Hidden(), 1);
    }
}

// Shape 4's pictures wait where they arrive and then move on; a touched picture (and its
// raised chain) stays before the camera however long it is held.
TEST_F(TouchTest, ATouchedPictureStaysPutInTheShapeWhosePicturesMoveOn) {
    show.choreography.positionMode = 4;
    top->MakeActive(nullptr);
    host.draws = {5000, 5000, 5000};  // the shortest waits, were any drawn
    for (int i = 0; i < 600; ++i) top->Update(0);
    EXPECT_TRUE(host.asked.empty());
    EXPECT_EQ(top->destination->GetParent(), show.scene.Camera);
    ExpectPlace(Local(top->destination), {-0.7f, 0, 2.0f});
    EXPECT_LT(top->sprite->EntityDistance(top->destination), 0.1f);
    EXPECT_EQ(middle->destination->GetParent(), top->sprite);
}

TEST_F(TouchTest, AChildWhoseParentWasNeverTouchedIsNeverUpdated) {
    middle->destination->PositionEntity(0, 0, 50, 0);
    middle->UpdateStepValues(1, 0);
    top->Update(0);
    EXPECT_FLOAT_EQ(middle->sprite->EntityZ(1), 0.0f);
    EXPECT_EQ(middle->sprite->Hidden(), 1);
}

// A picture handed to a new parent keeps the way it faces in the world, however that
// parent is turned.
TEST_F(ElementTest, ANewStepKeepsThePicturesWorldTurnWhateverTheParentsTurn) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> angle(-180.0f, 180.0f);
    auto turned = [&](const std::shared_ptr<TEntity>& parent) {
        auto pivot = TPivot::CreatePivot(parent);
        pivot->RotateEntity(angle(random), angle(random), angle(random), 0);
        return pivot;
    };
    auto element = MakeElement("e");
    int off = 0;
    float worst = 0;
    for (int attach = 0; attach < 2000; ++attach) {
        const auto from = turned(nullptr);
        const auto to = turned(turned(nullptr));
        element->sprite->EntityParent(from, 0);
        element->sprite->RotateEntity(angle(random), angle(random), angle(random), 0);
        element->destination->EntityParent(to, 0);
        auto before = TPivot::CreatePivot(nullptr);
        before->mat = element->sprite->mat;
        element->UpdateStepValues(1, 0);
        ASSERT_EQ(element->sprite->GetParent(), to);
        const float gap = TurnGapDegrees(*element->sprite, *before);
        worst = std::max(worst, gap);
        if (gap > 0.01f) ++off;
        element->sprite->EntityParent(nullptr, 0);
        element->destination->EntityParent(nullptr, 0);
        to->GetParent()->FreeEntity();  // and `to` with it
        from->FreeEntity();
        before->FreeEntity();
    }
    EXPECT_EQ(off, 0) << "worst " << worst << " degrees";
}

// Handed to the parent it already has, a picture keeps its local angles as they are, not
// angles solved back from its turn: a pitch past 90 degrees would come back as the same
// turn named by other angles, and a picture part-way through a spin would jump.
TEST_F(ElementTest, APictureReattachedToItsOwnParentKeepsItsLocalAngles) {
    auto turnedParent = TPivot::CreatePivot(nullptr);
    turnedParent->RotateEntity(20, -35, 50, 0);
    for (const std::shared_ptr<TEntity>& parent : {std::shared_ptr<TEntity>(), std::shared_ptr<TEntity>(turnedParent)}) {
        auto picture = TPivot::CreatePivot(parent);
        picture->RotateEntity(120, 30, 10, 0);
        const float pitch = picture->EntityPitch(0), yaw = picture->EntityYaw(0), roll = picture->EntityRoll(0);
        AttachKeepingTurn(*picture, parent);
        EXPECT_EQ(picture->GetParent(), parent);
        EXPECT_EQ(picture->EntityPitch(0), pitch) << (parent ? "under a turned parent" : "in the world");
        EXPECT_EQ(picture->EntityYaw(0), yaw) << (parent ? "under a turned parent" : "in the world");
        EXPECT_EQ(picture->EntityRoll(0), roll) << (parent ? "under a turned parent" : "in the world");
        picture->FreeEntity();
    }
    turnedParent->FreeEntity();
}

// A picture's own turn and the scene camera's, for the touch, the leaving and the fly-by.
struct TurnCase {
    const char* name;
    float camera[3];   // pitch, yaw, roll of the camera rig
    float picture[3];  // pitch, yaw, roll of the picture in the world
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class KeepTurnTest : public ElementTest, public ::testing::WithParamInterface<TurnCase> {
protected:
    std::shared_ptr<TElement> picture;
    std::shared_ptr<TPivot> before;  // holds the picture's world turn before the change
    void SetUp() override {
        ElementTest::SetUp();
        const TurnCase& c = GetParam();
        show.scene.CameraPivot->RotateEntity(c.camera[0], c.camera[1], c.camera[2], 0);
        picture = ShowPictures(1).front();
        picture->destination->PositionEntity(2, 1, -3, 0);
        picture->destination->RotateEntity(c.picture[0], c.picture[1], c.picture[2], 0);
        picture->UpdateStepValues(1, 0);
        picture->Update(1);
        before = TPivot::CreatePivot(nullptr);
        before->mat = picture->sprite->mat;
    }
};

TEST_P(KeepTurnTest, ATouchedPictureStartsForTheCameraFromTheTurnItHad) {
    picture->MakeActive(nullptr);
    ASSERT_EQ(picture->sprite->GetParent(), show.scene.Camera);
    EXPECT_LT(TurnGapDegrees(*picture->sprite, *before), 0.01f);
    picture->Update(0);  // the first frame covers nothing of the step yet
    EXPECT_LT(TurnGapDegrees(*picture->sprite, *before), 0.01f);
}

TEST_P(KeepTurnTest, ALeavingPictureStartsFromTheTurnItHad) {
    show.loop.phase = 1;
    show.choreography.positionMode = 100;
    picture->NewDestination(1);
    ASSERT_EQ(picture->sprite->GetParent(), show.scene.Camera);
    EXPECT_LT(TurnGapDegrees(*picture->sprite, *before), 0.01f);
}

TEST_P(KeepTurnTest, AFlyByStartsEdgeOnToTheCamera) {
    show.program.ToolSet->sprites.AddLast(picture);
    StartFlyBy(show);
    ASSERT_EQ(picture->sprite->GetParent(), show.scene.Camera);
    auto edgeOn = TPivot::CreatePivot(show.scene.Camera);
    edgeOn->RotateEntity(0, 90, 0, 0);
    EXPECT_LT(TurnGapDegrees(*picture->sprite, *edgeOn), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    CameraTurns, KeepTurnTest,
    ::testing::Values(TurnCase{"RolledCamera", {0, 0, 90}, {10, 20, 0}},
                      TurnCase{"PitchedCamera", {60, 0, 0}, {0, -30, 15}},
                      TurnCase{"TurnedEveryWay", {-35, 120, 70}, {25, 200, -40}},
                      TurnCase{"LevelCameraPictureLyingFlat", {0, 0, 0}, {90, 90, 0}},
                      TurnCase{"RolledCameraPictureLyingFlat", {0, 30, 90}, {-90, 180, 0}}),
    ByCaseName());

// A picture heading for a place that hangs on the camera rides with the camera between
// its steps, as the pictures waiting to enter and the leaving ones do.
TEST_F(ElementTest, APictureHeadingForAPlaceOnTheCameraRidesWithIt) {
    auto e = ShowPictures(1)[0];
    e->destination->EntityParent(show.scene.Camera, 1);
    e->destination->PositionEntity(4, -2, -2, 0);
    e->UpdateStepValues(1, 0);
    e->Update(0);  // one step of the way
    ASSERT_GT(e->sprite->EntityDistance(e->destination), 0.5f);
    const Place before = World(e->sprite);
    show.scene.CameraPivot->MoveEntity(0, 0, 5);
    EXPECT_EQ(e->sprite->GetParent(), show.scene.Camera);
    ExpectPlace(World(e->sprite), {before.x, before.y, before.z + 5});
}

TEST_F(ElementTest, GetPositionFollowsTheListOfTheSetOnShow) {
    auto on = ShowPictures(4);
    auto stranger = MakeElement("stranger");
    EXPECT_EQ(on[2]->GetPosition(), 2);
    EXPECT_EQ(stranger->GetPosition(), -1);
    show.sets.ActiveImageSet->sprites.Remove(show.sets.ActiveImageSet->sprites.begin());
    EXPECT_EQ(on[2]->GetPosition(), 1);
    EXPECT_EQ(on[0]->GetPosition(), -1);
    show.sets.ActiveImageSet->sprites.AddFirst(stranger);
    EXPECT_EQ(stranger->GetPosition(), 0);
    EXPECT_EQ(on[3]->GetPosition(), 3);
    show.sets.ActiveImageSet->sprites.AddLast(stranger);  // held twice: its first place counts
    EXPECT_EQ(stranger->GetPosition(), 0);
    EXPECT_EQ(on[3]->GetPosition(), 3);
    // Another set on show, holding the same pictures in another order.
    auto other = std::make_shared<TImageSet>();
    other->sprites.AddLast(on[3]);
    show.sets.ActiveImageSet = other;
    EXPECT_EQ(on[3]->GetPosition(), 0);
    EXPECT_EQ(on[2]->GetPosition(), -1);
    show.sets.ActiveImageSet = nullptr;
    EXPECT_EQ(on[3]->GetPosition(), -1);
}

TEST_F(ElementTest, FreeReleasesSpriteTextureAndDestinationOnceAndUnlinksBothSides) {
    auto parent = MakeElement("parent");
    auto child = MakeElement("child");
    parent->childElement = child;
    child->isChild = 1;
    parent->MakeActive(nullptr);
    ASSERT_EQ(child->parentElement.lock(), parent);
    ASSERT_EQ(prismatek::TTexture::tex_list.Count(), 2u);
    std::weak_ptr<TSprite> childSprite = child->sprite;

    // The parent's sprite takes the raised child's entities (and the name pivot) with it.
    parent->Free();
    EXPECT_FALSE(parent->sprite);
    EXPECT_FALSE(parent->childElement);
    EXPECT_FALSE(child->parentElement.lock());
    EXPECT_FALSE(childSprite.lock()->link);
    EXPECT_EQ(show.road.TotalSprites, 1);
    EXPECT_EQ(prismatek::TTexture::tex_list.Count(), 1u);

    // The child's own free still gives back its texture; freeing its gone entities is harmless.
    child->Free();
    child->Free();
    EXPECT_EQ(show.road.TotalSprites, 0);
    EXPECT_TRUE(prismatek::TTexture::tex_list.Empty());
    // Only the scene objects are left.
    for (const auto& e : TEntity::entity_list)
        EXPECT_TRUE(e == show.scene.CameraPivot || e == show.scene.Camera || e == show.scene.CentralPivot ||
                    e == show.scene.HUDCamera || e == show.scene.CameraRelativePivot)
            << e->EntityClass();
}

}  // namespace
}  // namespace korvelle_test
