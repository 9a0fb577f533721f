#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "show/choreography/choreography_fixture.h"

namespace korvelle_test {
namespace {

using Draws = std::vector<std::pair<int, int>>;

struct Angles {
    float pitch, yaw, roll;
};

// One picture's formation place, with the draws scripted and the bounds they were asked in.
struct FormationCase {
    const char* name;
    int mode, n, p;
    std::deque<int> draws;
    Draws asked;
    Place place;    // the destination's world position
    Angles angles;  // its angles, brought into [-180, 180)
};

constexpr float kPi = 3.14159265f;
constexpr float kTube = 2.864789f;

class FormationTest : public ChoreographyTest, public ::testing::WithParamInterface<FormationCase> {};

TEST_P(FormationTest, PlacesTheDestinationAsTheFormationSays) {
    const FormationCase& c = GetParam();
    auto on = ShowPictures(c.n);
    auto& e = *on[c.p];
    show.positionMode = c.mode;
    e.changeTime = 500;
    e.atDestination = 1;
    host.draws = c.draws;
    e.NewDestination(1);
    EXPECT_EQ(host.asked, c.asked);
    EXPECT_TRUE(host.draws.empty()) << "draws left over";
    ExpectPlace(World(e.destination), c.place);
    EXPECT_NEAR(e.destination->EntityPitch(0), c.angles.pitch, 1e-3f);
    EXPECT_NEAR(e.destination->EntityYaw(0), c.angles.yaw, 1e-3f);
    EXPECT_NEAR(e.destination->EntityRoll(0), c.angles.roll, 1e-3f);
    EXPECT_FALSE(e.destination->GetParent());
    EXPECT_EQ(e.sprite->Hidden(), 0);
    EXPECT_EQ(e.changeTime, 0);
    EXPECT_EQ(e.atDestination, 0);
    EXPECT_NEAR(e.stepDistance, e.sprite->EntityDistance(e.destination), 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FormationTest,
    ::testing::Values(
        FormationCase{"CircleOfOne", 1, 1, 0, {}, {}, {0, 0, -1 / kPi}, {0, 0, 0}},
        FormationCase{"CircleOfFourLastQuarter", 1, 4, 3, {}, {}, {4 / kPi, 0, 0}, {0, 90, 0}},
        FormationCase{"CloseCircleSecondQuarter", 5, 4, 1, {}, {}, {-4 / kPi, 0, 0}, {0, -90, 0}},
        FormationCase{"TubeOfNineFirst", 2, 9, 0, {}, {}, {0, -0.05f, -kTube}, {0, 0, 0}},
        FormationCase{"TubeOfNineFifth", 2, 9, 4, {}, {}, {-0.9798155f, -0.05f, 2.6920211f}, {0, -160, 0}},
        FormationCase{"SpiralOfEighteenTurnsOnce", 3, 18, 9, {}, {}, {0, 0, -kTube}, {0, 0, -10}},
        FormationCase{"SpiralOfEighteenFoot", 3, 18, 0, {}, {}, {0, -3, -kTube}, {0, 0, -10}},
        FormationCase{"HorizontalTubeOfNine", 6, 9, 0, {}, {}, {0, -1, -kTube}, {0, 0, 90}},
        FormationCase{"HorizontalSpiral", 7, 9, 0, {}, {}, {0, -1.5f, -kTube}, {0, 0, 80}},
        FormationCase{"WallOfTenStartsAFourthRow", 8, 10, 9, {-5}, {{-5, 5}}, {-3, 3.3f, -0.5f}, {0, 0, 0}},
        FormationCase{"TrackedWallOfTen", 11, 10, 9, {5}, {{-5, 5}}, {0, 6.3f, 0.5f}, {0, 0, 0}},
        FormationCase{"SpiralTrackTurnsAround", 9, 18, 0, {}, {}, {0, -3, -kTube}, {-25, -180, -15}},
        FormationCase{"TowerOfEight", 10, 8, 5, {}, {}, {-4 / kPi, 1, 0}, {0, -90, 0}},
        FormationCase{"WaterfallOddRow", 12, 11, 7, {}, {}, {4, -1.68f, -0.9f}, {45, 0, 0}},
        FormationCase{"WaterfallEvenRow", 12, 11, 10, {}, {}, {0, -3.36f, -1.8f}, {10, 0, 0}},
        FormationCase{"CornerCubeOfTwelveHasSideThree", 13, 12, 0, {0, 3, 1}, {{0, 2}, {3, 1}, {3, 1}},
                      {-2, 2, -3}, {0, 0, 0}},
        FormationCase{"CornerCubeTopRolls", 15, 12, 0, {2, 2, 3, 1}, {{0, 2}, {3, 1}, {3, 1}, {0, 1}},
                      {2, 3, 0}, {90, 0, 90}},
        FormationCase{"CornerCubeSideFace", 13, 2, 1, {1, 1, 1}, {{0, 2}, {1, 1}, {1, 1}}, {1, 0, 0}, {0, 90, 0}},
        FormationCase{"RotatingCubeOfTwentyFourBottom", 14, 24, 0, {5, 1, 3}, {{0, 5}, {3, 1}, {3, 1}},
                      {2, -3, -2}, {-90, 0, 0}},
        FormationCase{"RotatingCubeBack", 16, 24, 0, {3, 1, 1}, {{0, 5}, {3, 1}, {3, 1}}, {-2, -2, 3},
                      {0, -180, 0}},
        FormationCase{"RotatingCubeLeft", 14, 24, 0, {4, 3, 2}, {{0, 5}, {3, 1}, {3, 1}}, {-3, 0, 2}, {0, -90, 0}},
        FormationCase{"CrossedWallsOfTwoFirst", 17, 2, 0, {3}, {{-5, 5}}, {0, 0, 0.3f}, {0, 0, 0}},
        FormationCase{"CrossedWallsOfTwoSecond", 17, 2, 1, {-2}, {{-5, 5}}, {-0.2f, 0, 0}, {0, 90, 0}},
        FormationCase{"CrossedWallsOfNineFirstWallCorner", 17, 9, 3, {0}, {{-5, 5}}, {1, 1, 0}, {0, 0, 0}},
        FormationCase{"CrossedWallsOfNineOddOneOut", 17, 9, 8, {1}, {{-5, 5}}, {0.1f, 3, -1}, {0, 90, 0}},
        FormationCase{"CrossedWallsOfOne", 17, 1, 0, {4}, {{-5, 5}}, {0.4f, 0, 0}, {0, 90, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChoreographyTest, LeavingPlacesEveryPictureBesideTheCameraAndRidesWithIt) {
    auto on = ShowPictures(3);
    show.positionMode = 100;
    show.CameraPivot->RotateEntity(0, 30, 0, 0);
    for (auto& e : on) {
        e->NewDestination(1);
        EXPECT_EQ(e->destination->GetParent(), show.Camera);
        ExpectPlace(Local(e->destination), {4, -2, 0});
        EXPECT_NEAR(e->destination->EntityYaw(0), 0.0f, 1e-4f);
    }
    show.CameraPivot->MoveEntity(0, 0, 5);
    show.TextPivot->EntityParent(show.Camera, 0);  // a point where the camera-local (4, -2, 0) is
    show.TextPivot->PositionEntity(4, -2, 0, 0);
    ExpectPlace(World(on[0]->destination), World(show.TextPivot));
}

TEST_F(ChoreographyTest, AModeOutsideTheTableLeavesTheDestinationWhereItIsInTheWorld) {
    auto on = ShowPictures(2);
    for (int mode : {0, 18, -3}) {
        auto& e = *on[0];
        e.destination->EntityParent(show.Camera, 0);
        e.destination->PositionEntity(1, 2, 3, 0);
        const Place before = World(e.destination);
        e.changeTime = 40;
        show.positionMode = mode;
        e.NewDestination(1);
        EXPECT_FALSE(e.destination->GetParent()) << mode;
        ExpectPlace(Local(e.destination), before);
        EXPECT_EQ(e.changeTime, 0);
        EXPECT_TRUE(host.asked.empty());
    }
}

TEST_F(ChoreographyTest, WithNoSetOnShowEveryFormationStillGivesAPlace) {
    auto loose = MakeElement("loose");  // n = 0 and p = -1
    for (auto set : {std::shared_ptr<TImageSet>(), std::make_shared<TImageSet>()}) {
        show.ActiveImageSet = set;
        for (int mode = 1; mode <= 17; ++mode) {
            show.positionMode = mode;
            loose->NewDestination(1);
            const Place p = World(loose->destination);
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << mode;
            EXPECT_TRUE(std::isfinite(loose->destination->EntityYaw(0))) << mode;
        }
    }
}

TEST_F(ChoreographyTest, AnUnknownFlyByStageOnlyShowsTheSpriteAndStartsAStep) {
    auto on = ShowPictures(1);
    auto& e = *on[0];
    e.specialState = 7;
    e.changeTime = 900;
    e.destination->PositionEntity(0, 0, 5, 0);
    e.NewDestination(1);
    EXPECT_EQ(e.sprite->Hidden(), 0);
    ExpectPlace(World(e.destination), {0, 0, 5});
    EXPECT_EQ(e.changeTime, 900);
    EXPECT_FLOAT_EQ(e.stepDistance, 5.0f);
}

// Randomized flats on a 1920 x 1080 display.
class FlatsTest : public ChoreographyTest {
protected:
    void SetUp() override {
        ChoreographyTest::SetUp();
        prismatek::TGlobal::width = 1920;
        prismatek::TGlobal::height = 1080;
        show.positionMode = 4;
    }
};

TEST_F(FlatsTest, SixteenPicturesDrawFromALatticeOf125PlacesFacingTheRigsSide) {
    auto on = ShowPictures(16);
    // The rig stands at z 10 > 0: flats lie face down (pitch -90) or stand.
    host.draws = {1, -2, 0, 3, -1};
    on[0]->NewDestination(1);
    EXPECT_EQ(host.asked, (Draws{{-2, 2}, {-2, 2}, {-2, 2}, {0, 3}, {-1, 0}}));  // 5 x 5 x 5 places
    ExpectPlace(Local(on[0]->destination), {0, -4, 2});
    EXPECT_NEAR(on[0]->destination->EntityPitch(0), -90.0f, 1e-4f);
    EXPECT_NEAR(on[0]->destination->EntityYaw(0), -90.0f, 1e-4f);

    show.CameraPivot->PositionEntity(0, 0, -10, 0);
    host.asked.clear();
    host.draws = {0, 0, 2, 0, 1};
    on[1]->NewDestination(1);
    EXPECT_EQ(host.asked.back(), std::make_pair(0, 1));
    ExpectPlace(Local(on[1]->destination), {4, 0, 0});
}

TEST_F(FlatsTest, APlaceNearAnotherPictureIsDrawnAgainFromTheStart) {
    auto on = ShowPictures(16);
    on[1]->destination->PositionEntity(2, 0, 1, 0);  // within 2 of (2, 0, 0), summed
    host.draws = {0, 0, 1, 1, 0,    // (2, 0, 0): 1 away, refused
                  1, 0, 1, 2, 0,    // (2, 0, 2): 1 away, refused
                  -1, 0, 1, 0, 0};  // (2, 0, -2): 3 away, taken
    on[0]->sprite->HideEntity();
    on[0]->NewDestination(1);
    EXPECT_EQ(host.asked.size(), 15u);
    ExpectPlace(Local(on[0]->destination), {2, 0, -2});
    EXPECT_EQ(on[0]->sprite->Hidden(), 0);
}

TEST_F(FlatsTest, SixHundredPicturesFillTheLatticeAndTheRestShareAPlace) {
    // 600 pictures on 16:9: 9 x 9 x 7 = 567 places, fewer than the pictures.
    auto on = ShowPictures(600);
    host.base.SeedRandom(42);
    for (auto& e : on) e->NewDestination(1);
    std::set<std::tuple<float, float, float>> places;
    for (auto& e : on) {
        const Place p = Local(e->destination);
        EXPECT_EQ(std::fmod(p.x, 2.0f), 0.0f);
        EXPECT_LE(std::fabs(p.x), 8.0f);
        EXPECT_LE(std::fabs(p.y), 6.0f);
        places.insert({p.x, p.y, p.z});
    }
    EXPECT_EQ(places.size(), 567u);
}

TEST_F(ChoreographyTest, AnOccupiedCubeCellIsDrawnAgainAndTheDrawsStayBounded) {
    // Mode 13 with 2 pictures: one cell on each of three faces.
    auto on = ShowPictures(2);
    show.positionMode = 13;
    host.draws = {0, 1, 1};
    on[1]->NewDestination(1);
    ExpectPlace(Local(on[1]->destination), {0, 0, -1});

    host.asked.clear();
    host.draws = {0, 1, 1, 1, 1, 1};  // face 0 again: taken; then face 1
    on[0]->NewDestination(1);
    EXPECT_EQ(host.asked.size(), 6u);
    ExpectPlace(Local(on[0]->destination), {1, 0, 0});

    // Draws that keep hitting the taken cell end in a search for the free one.
    host.asked.clear();
    for (int i = 0; i < 12; ++i) host.draws.insert(host.draws.end(), {0, 1, 1});
    on[0]->NewDestination(1);
    EXPECT_EQ(host.asked.size(), 36u);
    ExpectPlace(Local(on[0]->destination), {1, 0, 0});
}

}  // namespace
}  // namespace korvelle_test
