/*
 * Checks where each formation puts a picture's destination, given a scripted list of random draws,
 * and which draw bounds it asks for along the way. ChoreographyTest supplies the show and the
 * scripted host: host.draws are returned in order, and host.asked records the (lo, hi) of each
 * draw. The per-mode cases come first, then the leaving mode, modes outside the table, a picture
 * on no set, randomized flats on a 16:9 display and taken cube cells. The last part places a whole
 * set three ways with the same seed: PlaceEveryPicture, NewDestination one by one, and
 * ReferencePlacement, which compares each draw with every other picture. All three must give equal
 * poses and leave the same next random number.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <tuple>

#include "show/choreography/camera_paths.h"
#include "show/choreography/choreography_fixture.h"
#include "show/choreography/formations.h"
#include "support/case_names.h"

namespace korvelle_test {
namespace {

using Draws = std::vector<std::pair<int, int>>;

// Expected destination angles in degrees, as EntityPitch, EntityYaw and EntityRoll report them.
struct Angles {
    float pitch, yaw, roll;
};

// One picture's formation place, with the draws scripted and the bounds they were asked in.
struct FormationCase {
    const char* name;
    // mode goes into positionMode, n pictures are put on show, and p is the index of the one
    // placed.
    int mode, n, p;
    // Returned by the scripted host in order; the test fails if any are left unused.
    std::deque<int> draws;
    // The (lo, hi) bounds of every draw, in call order.
    Draws asked;
    Place place;    // the destination's world position
    Angles angles;  // its angles, brought into [-180, 180)
};

constexpr float kPi = 3.14159265f;
// The distance from the formation's axis expected for the tube and spiral cases; the fifth tube
// picture at (-0.98, 2.692) lies at this distance too.
constexpr float kTube = 2.864789f;

class FormationTest : public ChoreographyTest, public ::testing::WithParamInterface<FormationCase> {};

// changeTime and atDestination start nonzero so the test can see NewDestination clear both. The
// final check shows that the step values were recomputed from the new place.
TEST_P(FormationTest, PlacesTheDestinationAsTheFormationSays) {
    const FormationCase& c = GetParam();
    auto on = ShowPictures(c.n);
    auto& e = *on[c.p];
    show.choreography.positionMode = c.mode;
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

// Circle places lie n/π from the centre: one picture at z -1/π, the fourth of four at x 4/π,
// turned 90. In the corner cube of twelve, k is 3. The draws 3 and 1 give offsets 2·3-3-1 = 2 and
// 2·1-3-1 = -2, so face 0 puts y 2 and x -2 and then moves back 3, ending at (-2, 2, -3).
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
    ByCaseName());

// Mode 100 parents each destination to the camera at camera-local (4, -2, 0), so it follows the
// rig. TextPivot is parked at the same camera-local point after the move to prove it.
TEST_F(ChoreographyTest, LeavingPlacesEveryPictureBesideTheCameraAndRidesWithIt) {
    auto on = ShowPictures(3);
    show.choreography.positionMode = 100;
    show.scene.CameraPivot->RotateEntity(0, 30, 0, 0);
    for (auto& e : on) {
        e->NewDestination(1);
        EXPECT_EQ(e->destination->GetParent(), show.scene.Camera);
        ExpectPlace(Local(e->destination), {4, -2, 0});
        EXPECT_NEAR(e->destination->EntityYaw(0), 0.0f, 1e-4f);
    }
    show.scene.CameraPivot->MoveEntity(0, 0, 5);
    show.scene.TextPivot->EntityParent(show.scene.Camera, 0);  // a point where the camera-local (4, -2, 0) is
    show.scene.TextPivot->PositionEntity(4, -2, 0, 0);
    ExpectPlace(World(on[0]->destination), World(show.scene.TextPivot));
}

// The destination is first parented to the camera, so the unparenting in NewDestination must keep
// its world place. Modes 0, 18 and -3 then place nothing and draw nothing, but still clear
// changeTime.
TEST_F(ChoreographyTest, AModeOutsideTheTableLeavesTheDestinationWhereItIsInTheWorld) {
    auto on = ShowPictures(2);
    for (int mode : {0, 18, -3}) {
        auto& e = *on[0];
        e.destination->EntityParent(show.scene.Camera, 0);
        e.destination->PositionEntity(1, 2, 3, 0);
        const Place before = World(e.destination);
        e.changeTime = 40;
        show.choreography.positionMode = mode;
        e.NewDestination(1);
        EXPECT_FALSE(e.destination->GetParent()) << mode;
        ExpectPlace(Local(e.destination), before);
        EXPECT_EQ(e.changeTime, 0);
        EXPECT_TRUE(host.asked.empty());
    }
}

// The loose element belongs to no set. Every mode from 1 to 17 must still give finite coordinates
// and yaw, both with no active set and with an empty one.
TEST_F(ChoreographyTest, WithNoSetOnShowEveryFormationStillGivesAPlace) {
    auto loose = MakeElement("loose");  // n = 0 and p = -1
    for (auto set : {std::shared_ptr<TImageSet>(), std::make_shared<TImageSet>()}) {
        show.sets.ActiveImageSet = set;
        for (int mode = 1; mode <= 17; ++mode) {
            show.choreography.positionMode = mode;
            loose->NewDestination(1);
            const Place p = World(loose->destination);
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << mode;
            EXPECT_TRUE(std::isfinite(loose->destination->EntityYaw(0))) << mode;
        }
    }
}

// An unknown stage moves nothing and keeps changeTime. Only the sprite is shown and a step is
// started towards the destination 5 away.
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
    // Flats read the display size, so it is set before any placement.
    void SetUp() override {
        ChoreographyTest::SetUp();
        prismatek::TGlobal::width = 1920;
        prismatek::TGlobal::height = 1080;
        show.choreography.positionMode = 4;
    }
};

// With 16 pictures, s = 16^(1/4) = 2, so across is 2 and up is ceil(2·0.5625) = 2, giving 5·5·5
// places. Draws come as z, y, x, yaw quarter and pitch quarter: 1, -2, 0, 3, -1 gives (0, -4, 2)
// with yaw 270, reported as -90, and pitch -90.
TEST_F(FlatsTest, SixteenPicturesDrawFromALatticeOf125PlacesFacingTheRigsSide) {
    auto on = ShowPictures(16);
    // The rig stands at z 10 > 0: flats lie face down (pitch -90) or stand.
    host.draws = {1, -2, 0, 3, -1};
    on[0]->NewDestination(1);
    EXPECT_EQ(host.asked, (Draws{{-2, 2}, {-2, 2}, {-2, 2}, {0, 3}, {-1, 0}}));  // 5 x 5 x 5 places
    ExpectPlace(Local(on[0]->destination), {0, -4, 2});
    EXPECT_NEAR(on[0]->destination->EntityPitch(0), -90.0f, 1e-4f);
    EXPECT_NEAR(on[0]->destination->EntityYaw(0), -90.0f, 1e-4f);

    // With the rig at z -10, pitch is drawn from [0, 1] instead of [-1, 0]. The draws 0, 0, 2, 0,
    // 1 give (4, 0, 0) standing.
    show.scene.CameraPivot->PositionEntity(0, 0, -10, 0);
    host.asked.clear();
    host.draws = {0, 0, 2, 0, 1};
    on[1]->NewDestination(1);
    EXPECT_EQ(host.asked.back(), std::make_pair(0, 1));
    ExpectPlace(Local(on[1]->destination), {4, 0, 0});
}

// A place counts as near when its summed axis distance to another destination is below 2. The
// first two draws land 1 from (2, 0, 1) and are refused, so 15 draws are asked, five per try.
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

// 600^(1/4) ≈ 4.95, so across is 4 and up is ceil(4.95·0.5625) = 3, giving 9·9·7 = 567 places. x
// therefore stays within ±8 in steps of 2 and y within ±6.
TEST_F(FlatsTest, SixHundredPicturesFillTheLatticeAndTheRestShareAPlace) {
    // 600 pictures on 16:9: 9 x 9 x 7 = 567 places, fewer than the pictures.
    auto on = ShowPictures(600);
    host.SeedRandom(42);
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

// With no free place the draw loop runs once and its result is kept even though it is taken.
TEST_F(FlatsTest, WithEveryPlaceTakenAPictureDrawsOnceAndSharesThatPlace) {
    auto on = ShowPictures(600);  // 567 places
    host.SeedRandom(42);
    for (auto& e : on) e->NewDestination(1);
    // A picture that shares its place: every place stays taken while it draws.
    auto sharing = std::find_if(on.begin(), on.end(), [&](const auto& e) {
        return std::count_if(on.begin(), on.end(), [&](const auto& other) {
                   return Local(other->destination).x == Local(e->destination).x &&
                          Local(other->destination).y == Local(e->destination).y &&
                          Local(other->destination).z == Local(e->destination).z;
               }) > 1;
    });
    ASSERT_NE(sharing, on.end());
    host.asked.clear();
    host.draws = {1, -2, 0, 3, -1};
    (*sharing)->NewDestination(1);
    EXPECT_EQ(host.asked.size(), 5u);
    ExpectPlace(Local((*sharing)->destination), {0, -4, 2});
}

// For 2 pictures and 3 faces, k grows from 0 until 3·k·k > 2, so k is 1. That leaves one cell per
// face at offsets (0, 0), moved back 1 along the face's turned z.
TEST_F(ChoreographyTest, AnOccupiedCubeCellIsDrawnAgainAndTheDrawsStayBounded) {
    // Mode 13 with 2 pictures: one cell on each of three faces.
    auto on = ShowPictures(2);
    show.choreography.positionMode = 13;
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
    // 12 draws is the limit 4·faces·k·k = 4·3·1·1, so after them the ordered search runs and finds
    // face 1 free.
    for (int i = 0; i < 12; ++i) host.draws.insert(host.draws.end(), {0, 1, 1});
    on[0]->NewDestination(1);
    EXPECT_EQ(host.asked.size(), 36u);
    ExpectPlace(Local(on[0]->destination), {1, 0, 0});
}

// ---- The whole set placed at once, against placing by searching every other picture ------------

// Randomized flats and the cubes as they were first written: every draw compared with the
// destination of every other picture of the set, the cube cells tried on the destination
// itself. Kept here as the reference for the indexed search.
Place LocalPlace(const TPivot& d) { return {d.EntityX(0), d.EntityY(0), d.EntityZ(0)}; }

// Places one picture by comparing with the destinations of every other picture in the active set.
// Flats use a distance test, and the cubes pose the destination on each cell to test it.
class ReferencePlacement {
public:
    ReferencePlacement(ShowState& show, TElement& element) : show_(show), element_(element), d_(*element.destination) {}

    // Modes other than 4 and 13 to 16 leave the unparented destination where it is. Either way,
    // the step values are recomputed afterwards.
    void NewDestination() {
        element_.sprite->ShowEntity();
        element_.sprite->EntityParent(nullptr, 1);
        d_.EntityParent(nullptr, 1);
        const int mode = show_.choreography.positionMode;
        if (mode == 4) Flats();
        if (mode == 13 || mode == 15) Cube(3);
        if (mode == 14 || mode == 16) Cube(6);
        element_.changeTime = 0;
        element_.atDestination = 0;
        element_.UpdateStepValues(1, 0);
    }

private:
    int Rand(int lo, int hi) { return show_.host.Rand(lo, hi); }
    // Needs a non-null active set.
    int N() const { return static_cast<int>(show_.sets.ActiveImageSet->sprites.Count()); }

    std::vector<Place> Others() const {
        std::vector<Place> others;
        for (const auto& other : show_.sets.ActiveImageSet->sprites)
            if (other.get() != &element_) others.push_back(LocalPlace(*other->destination));
        return others;
    }
    // On the even lattice a sum below 2 means the same point. Destinations off the lattice also
    // block the lattice points within that distance.
    static bool Near(const std::vector<Place>& others, float x, float y, float z) {
        for (const Place& p : others)
            if (std::fabs(p.x - x) + std::fabs(p.y - y) + std::fabs(p.z - z) < 2.0f) return true;
        return false;
    }
    // Exact coordinate equality with the destination's current position, so callers must first
    // pose the destination on the cell to test.
    bool Held(const std::vector<Place>& others) const {
        for (const Place& p : others)
            if (p.x == d_.EntityX(0) && p.y == d_.EntityY(0) && p.z == d_.EntityZ(0)) return true;
        return false;
    }
    void Set(float x, float y, float z, float pitch, float yaw, float roll) {
        d_.PositionEntity(x, y, z, 0);
        d_.RotateEntity(pitch, yaw, roll, 0);
    }

    // The lattice holds (2·across+1)² · (2·up+1) points spaced 2 apart. For 600 pictures on 16:9
    // that is 567.
    void Flats() {
        const float s = std::max(1.0f, std::sqrt(std::sqrt(static_cast<float>(N()))));
        const float aspect = static_cast<float>(TGlobal::height) / static_cast<float>(TGlobal::width);
        const int across = static_cast<int>(s), up = static_cast<int>(std::ceil(s * aspect));
        const bool rigBehind = show_.scene.CameraPivot->EntityZ(0) > 0;
        const std::vector<Place> others = Others();
        const int places = (2 * across + 1) * (2 * across + 1) * (2 * up + 1);
        std::vector<Place> free;
        for (int iz = -across; iz <= across; ++iz)
            for (int iy = -up; iy <= up; ++iy)
                for (int ix = -across; ix <= across; ++ix)
                    if (!Near(others, 2.0f * ix, 2.0f * iy, 2.0f * iz))
                        free.push_back({2.0f * ix, 2.0f * iy, 2.0f * iz});
        const bool anyFree = !free.empty();
        float x = 0, y = 0, z = 0, yaw = 0, pitch = 0;
        // The set counts as scarce when under one sixteenth of the places are free, for example 35
        // or fewer of 567. One free place is then taken at once, so the random draws cannot miss
        // them all.
        if (anyFree && free.size() * 16 < static_cast<std::size_t>(places)) {  // scarce: one of the free
            const Place at = free[Rand(0, static_cast<int>(free.size()) - 1)];
            yaw = 90.0f * Rand(0, 3);
            pitch = 90.0f * Rand(rigBehind ? -1 : 0, rigBehind ? 0 : 1);
            return Set(at.x, at.y, at.z, pitch, yaw, 0);
        }
        // There are up to 4·places draws while any place is free. With none free, the single draw
        // is accepted as it is.
        for (int draw = 0; draw < (anyFree ? 4 * places : 1); ++draw) {
            z = 2.0f * Rand(-across, across);
            y = 2.0f * Rand(-up, up);
            x = 2.0f * Rand(-across, across);
            yaw = 90.0f * Rand(0, 3);
            pitch = 90.0f * Rand(rigBehind ? -1 : 0, rigBehind ? 0 : 1);
            if (!anyFree || !Near(others, x, y, z)) return Set(x, y, z, pitch, yaw, 0);
        }
        // Only reached when every draw hit a near place. The ordered scan, z then y then x, keeps
        // the pitch and yaw of the last draw.
        for (int iz = -across; iz <= across; ++iz)
            for (int iy = -up; iy <= up; ++iy)
                for (int ix = -across; ix <= across; ++ix)
                    if (!Near(others, 2.0f * ix, 2.0f * iy, 2.0f * iz))
                        return Set(2.0f * ix, 2.0f * iy, 2.0f * iz, pitch, yaw, 0);
    }

    void Cube(int faces) {
        const int n = N();
        // k starts near sqrt(n / faces) and grows until faces·k·k exceeds n. For n = 24 and 6
        // faces, k = 2 gives exactly 24, so k becomes 3 with 54 cells.
        int k = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n / faces))));
        while (faces * k * k <= n) ++k;
        // Pitch and yaw per face. Faces f and f+3 use the same axes through face % 3 and differ
        // only in this turn.
        static constexpr float kTurn[6][2] = {{0, 0}, {0, 90}, {90, 0}, {0, 180}, {0, 270}, {270, 0}};
        // Offsets run on the odd grid 1-k to k-1. Moving back k along the turned z carries the
        // cell out to its face. Only faces with face % 3 == 2 keep the roll.
        auto cell = [&](int face, int first, int second, float roll) {
            float x = 0, y = 0, z = 0;
            if (face % 3 == 0) y = first, x = second, roll = 0;
            if (face % 3 == 1) z = first, y = second, roll = 0;
            if (face % 3 == 2) z = first, x = second;
            Set(x, y, z, kTurn[face][0], kTurn[face][1], roll);
            d_.MoveEntity(0, 0, -static_cast<float>(k));
        };
        const std::vector<Place> others = Others();
        // Testing a cell poses the destination there, so the destination ends on the last cell
        // scanned until a later step poses it again.
        std::vector<std::array<int, 3>> free;  // unrolled, in the order of the search
        for (int face = 0; face < faces; ++face)
            for (int first = 1 - k; first < k; first += 2)
                for (int second = 1 - k; second < k; second += 2) {
                    cell(face, first, second, 0);
                    if (!Held(others)) free.push_back({face, first, second});
                }
        if (!free.empty() && free.size() * 16 < static_cast<std::size_t>(faces * k * k)) {  // scarce
            const auto [face, first, second] = free[Rand(0, static_cast<int>(free.size()) - 1)];
            // On the corner cube, a scarce pick on face 2 tries the rolled pose first on a coin
            // draw, and falls back to roll 0.
            if (faces == 3 && face == 2 && Rand(0, 1) == 1) {
                cell(face, first, second, 90);
                if (!Held(others)) return;
            }
            return cell(face, first, second, 0);
        }
        for (int draw = 0; draw < 4 * faces * k * k; ++draw) {
            const int face = Rand(0, faces - 1);
            // The draw is asked with bounds (k, 1). With k 3, a draw of 3 gives offset 2 and a
            // draw of 1 gives -2.
            const int first = 2 * Rand(k, 1) - k - 1;
            const int second = 2 * Rand(k, 1) - k - 1;
            cell(face, first, second, faces == 3 && face == 2 ? 90.0f * Rand(0, 1) : 0.0f);
            if (!Held(others)) return;
        }
        // Saved so that, when every cell is held, the picture goes back to its last drawn pose and
        // shares it.
        const Place last = LocalPlace(d_);
        const float pitch = d_.EntityPitch(0), yaw = d_.EntityYaw(0), roll = d_.EntityRoll(0);
        for (int face = 0; face < faces; ++face)
            for (int first = 1 - k; first < k; first += 2)
                for (int second = 1 - k; second < k; second += 2) {
                    cell(face, first, second, 0);
                    if (!Held(others)) return;
                }
        Set(last.x, last.y, last.z, pitch, yaw, roll);
    }

    ShowState& show_;
    TElement& element_;
    TPivot& d_;
};

// A set of n pictures on show of its own, with its own random numbers.
struct PlacedSet {
    // The host is declared before show, so it exists when show is built from it.
    ScriptedHost host;
    ShowState show{host};
    std::vector<std::shared_ptr<TElement>> elements;

    // Each picture is made from the same 4 × 4 white pixmap and named p0, p1 and so on. The
    // display radius is n/π.
    PlacedSet(int n, std::uint32_t seed) {
        host.SeedRandom(seed);
        BuildShowScene(show);
        show.loop.tween = 1.0f;
        auto pixmap = platform::TPixmap::Create(4, 4, platform::PixelFormat::RGBA8888);
        pixmap->Clear(0xFFFFFFFF);
        for (int i = 0; i < n; ++i) {
            elements.push_back(std::make_shared<TElement>(show));
            elements.back()->init(pixmap, "p" + std::to_string(i));
            show.sets.ActiveImageSet->sprites.AddLast(elements.back());
        }
        show.sets.ActiveImageSet->displayRadius = static_cast<float>(n) / 3.14159265f;
    }
    // Frees every element the set made.
    ~PlacedSet() {
        for (auto& e : elements) e->Free();
    }
};

enum class Placing { WholeSet, OneByOne, Reference };

struct WholeSetCase {
    const char* name;
    int width, height, n;
    // The first placement puts every picture in `from`; the switch and the redraw both use `to`.
    int from, to;  // the formation the set stands in, and the one it is placed in twice
};

class WholeSetPlacement : public EngineTest, public ::testing::WithParamInterface<WholeSetCase> {
protected:
    // The set placed in `from`, then in `to` (the switch) and in `to` again (the redraw),
    // every picture's destination pose after, and the next random number.
    static std::vector<float> Placed(Placing how) {
        // Flats read the display size, so it is set before the set is built.
        const WholeSetCase& c = GetParam();
        TGlobal::width = c.width;
        TGlobal::height = c.height;
        // Seed 7 for every way, so equal draws give equal results.
        PlacedSet set(c.n, 7);
        set.show.choreography.positionMode = c.from;
        for (auto& e : set.elements) e->NewDestination(1);
        set.show.choreography.positionMode = c.to;
        // Round one is the switch from `from` and round two a redraw, which starts from places the
        // set already holds.
        for (int round = 0; round < 2; ++round) {
            if (how == Placing::WholeSet) PlaceEveryPicture(set.show);
            for (auto& e : set.elements) {
                if (how == Placing::OneByOne) e->NewDestination(1);
                if (how == Placing::Reference) ReferencePlacement(set.show, *e).NewDestination();
            }
        }
        std::vector<float> poses;
        for (auto& e : set.elements) {
            const TPivot& d = *e->destination;
            poses.insert(poses.end(), {d.EntityX(0), d.EntityY(0), d.EntityZ(0), d.EntityPitch(0), d.EntityYaw(0),
                                       d.EntityRoll(0), static_cast<float>(e->atDestination)});
        }
        // Comparing the next random number checks that all three ways used the same number of
        // draws.
        poses.push_back(static_cast<float>(set.host.Rand(0, 1 << 30)));
        return poses;
    }
};

TEST_P(WholeSetPlacement, ChoosesThePlacesOfTheSearchThroughEveryPictureWithTheSameDraws) {
    const std::vector<float> reference = Placed(Placing::Reference);
    EXPECT_EQ(Placed(Placing::WholeSet), reference);
    EXPECT_EQ(Placed(Placing::OneByOne), reference);
}

// The one-cell-to-spare cases sit at the edge of k: 149 pictures on 6 faces give k 5 and 150
// cells, and 146 on 3 faces give k 7 and 147 cells.
INSTANTIATE_TEST_SUITE_P(
    Formations, WholeSetPlacement,
    ::testing::Values(WholeSetCase{"FlatsWithRoomOn16by9", 1920, 1080, 300, 1, 4},
                      WholeSetCase{"FlatsOverfullOn32by9", 3840, 1080, 600, 1, 4},
                      WholeSetCase{"FlatsAmongAWallsPlaces", 1920, 1080, 200, 8, 4},
                      WholeSetCase{"FlatsBesideTheCamera", 1920, 1080, 40, 100, 4},
                      WholeSetCase{"CornerCubeFront", 1920, 1080, 200, 1, 13},
                      WholeSetCase{"CornerCubeBackFromFront", 1920, 1080, 150, 13, 15},
                      WholeSetCase{"CubeFromFlats", 3840, 1080, 300, 4, 14},
                      WholeSetCase{"CubeTrackFromCube", 1920, 1080, 100, 14, 16},
                      WholeSetCase{"CubeWithOneCellToSpare", 1920, 1080, 149, 14, 16},
                      WholeSetCase{"CornerCubeWithOneCellToSpare", 1920, 1080, 146, 13, 15}),
    ByCaseName());

}  // namespace
}  // namespace korvelle_test
