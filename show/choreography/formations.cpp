// TElement::NewDestination: where one picture goes next. Every formation places the
// destination of one picture from three numbers of the set on show: n pictures, this
// picture's place p among them and the ring radius r, in world coordinates around the
// origin. A formation is built by asking every picture in turn.
//
// Randomized flats (4) and the cubes (13 to 16) draw a place and refuse one that another
// picture holds; they draw again, a bounded number of times, then take the first free
// place in order, and when none is free, the last place drawn.

#include <cmath>
#include <algorithm>

#include "prismatek/core/global.h"
#include "show/choreography/element.h"
#include "show/choreography/flyby.h"
#include "show/choreography/keep_turn.h"
#include "show/choreography/place_index.h"
#include "show/choreography/show_list.h"
#include "show/setup/image_set.h"
#include "show/state.h"

namespace korvelle {

namespace {

constexpr float kTubeRadius = -2.864789f;   // -9/pi: nine pictures to a ring
constexpr float kTowerRadius = -1.2732395f;  // -4/pi: four pictures to a ring
constexpr int kDrawsPerPlace = 4;            // redraws before the places are searched in order

using prismatek::TPivot;

struct Pose {
    float x = 0, y = 0, z = 0;
    float pitch = 0, yaw = 0, roll = 0;
};

// One picture's formation place: what it reads and the destination it moves.
class Formation {
public:
    Formation(ShowState& show, TElement& element)
        : show_(show), element_(element), d_(*element.destination), n_(ShowCount(show)),
          p_(element.GetPosition()), r_(show.ActiveImageSet ? show.ActiveImageSet->displayRadius : 0.0f) {}

    // Places the destination by `mode`; a mode outside the table leaves it where it is.
    void Place(int mode);

private:
    ShowState& show_;
    TElement& element_;
    TPivot& d_;
    const int n_;
    const int p_;
    const float r_;

    int Rand(int lo, int hi) { return show_.host.Rand(lo, hi); }
    float Tenth() { return static_cast<float>(Rand(-5, 5)) / 10.0f; }
    void Set(const Pose& pose) {
        d_.PositionEntity(pose.x, pose.y, pose.z, 0);
        d_.RotateEntity(pose.pitch, pose.yaw, pose.roll, 0);
    }
    void SetAndMove(const Pose& pose, float move) {
        Set(pose);
        d_.MoveEntity(0, 0, move);
    }

    void Ring();
    void Stack(float y, float yaw, float roll, float move) { SetAndMove({0, y, 0, 0, yaw, roll}, move); }
    void Wall(bool centred);
    void Waterfall();
    void RandomizedFlats();
    void Cube(int faces);
    void CrossedWalls();
    void Leave();

    // Where the other pictures of the set are headed (local coordinates, each in its own
    // parent's frame, as the refusals compare them).
    PlaceIndex OtherDestinations() const;
    bool DestinationTaken(const PlaceIndex& others) const {
        return others.Holds(d_.EntityX(0), d_.EntityY(0), d_.EntityZ(0));
    }
};

// Rows of this many pictures in the square walls of modes 8, 11 and 17: at least 1, so a
// set of fewer pictures still has a row.
int WallSide(float root) { return std::max(1, static_cast<int>(root)); }

void Formation::Place(int mode) {
    switch (mode) {
    case 1:
    case 5: Ring(); break;
    case 2: Stack(std::floor(p_ / 9.0f) * 2.1f - (n_ / 9.0f) * 2.1f / 2.0f + 1.0f, -40.0f * p_, 0, kTubeRadius); break;
    case 3: Stack((p_ / 9.0f) * 3.0f - (n_ / 9.0f) * 3.0f / 2.0f, -40.0f * p_, -10, kTubeRadius); break;
    case 4: RandomizedFlats(); break;
    case 6: Stack(std::floor(p_ / 9.0f) * 2.1f - (n_ / 9.0f) * 2.1f / 2.1f, -40.0f * p_, 90, kTubeRadius); break;
    case 7: Stack((p_ / 9.0f) * 3.0f - (n_ / 9.0f) * 3.0f / 2.0f, -40.0f * p_, 80, kTubeRadius); break;
    case 8: Wall(true); break;
    case 9:
        Stack((p_ / 9.0f) * 3.0f - (n_ / 9.0f) * 3.0f / 2.0f, -40.0f * p_, -15, kTubeRadius);
        d_.TurnEntity(-25, 180, 0, 0);
        break;
    case 10: Stack(std::floor(p_ / 4.0f) * 2.1f - (n_ / 4.0f) * 2.1f / 2.0f + 1.0f, -90.0f * p_, 0, kTowerRadius); break;
    case 11: Wall(false); break;
    case 12: Waterfall(); break;
    case 13:
    case 15: Cube(3); break;
    case 14:
    case 16: Cube(6); break;
    case 17: CrossedWalls(); break;
    case 100: Leave(); break;
    default: break;
    }
}

void Formation::Ring() {
    // With no pictures to share the ring there is no angle between them.
    const float step = n_ > 0 ? 360.0f / static_cast<float>(n_) : 0.0f;
    SetAndMove({0, 0, 0, 0, -step * p_, 0}, -r_);
}

void Formation::Wall(bool centred) {
    const int side = WallSide(std::sqrt(static_cast<float>(n_)));
    const int row = p_ / side;
    const int column = p_ % side;
    const float offset = centred ? static_cast<float>(side) : 0.0f;
    Set({column * 2.1f - offset, row * 2.1f - offset, Tenth(), 0, 0, 0});
}

void Formation::Waterfall() {
    const int row = p_ / 5;
    const int column = p_ % 5;
    Set({2.0f * column, -1.68f * row, -0.9f * row, row % 2 == 1 ? 45.0f : 10.0f, 0, 0});
}

void Formation::CrossedWalls() {
    const int half = n_ / 2;
    const int side = WallSide(std::ceil(std::sqrt(static_cast<float>(half))));
    if (p_ < half) {
        const int row = p_ / side;
        const int column = p_ % side;
        Set({2.0f * column - side + 1.0f, 2.0f * row - side + 1.0f, Tenth(), 0, 0, 0});
    } else {
        const int q = p_ - half;
        const int row = q / side;
        const int column = q % side;
        const float tenth = Tenth();
        Set({tenth, 2.0f * row - side + 1.0f, 2.0f * column - side + 1.0f, 0, 90, 0});
    }
}

void Formation::Leave() {
    d_.EntityParent(show_.Camera, 1);
    Set({4, -2, 0, 0, 0, 0});
}

PlaceIndex Formation::OtherDestinations() const {
    PlaceIndex index;
    if (const auto* list = ShowSprites(show_)) {
        index.Reserve(list->Count());
        for (const auto& other : *list)
            if (other && other.get() != &element_ && other->destination)
                index.Add(other->destination->EntityX(0), other->destination->EntityY(0),
                          other->destination->EntityZ(0));
    }
    return index;
}

// Mode 4: a lattice of even coordinates, about n^(1/4) places from the centre each way
// (fewer up and down on a wide display); every picture takes one of four headings and
// either stands or lies flat, lying face up or down by the side the rig is on.
void Formation::RandomizedFlats() {
    const float s = std::max(1.0f, std::sqrt(std::sqrt(static_cast<float>(n_))));
    const int width = prismatek::TGlobal::width, height = prismatek::TGlobal::height;
    // Without a display the lattice is as tall as it is wide.
    const float aspect = width > 0 && height > 0 ? static_cast<float>(height) / static_cast<float>(width) : 1.0f;
    const int across = static_cast<int>(s);
    const int up = static_cast<int>(std::ceil(s * aspect));
    const bool rigBehind = show_.CameraPivot && show_.CameraPivot->EntityZ(0) > 0;
    const int pitchLo = rigBehind ? -1 : 0, pitchHi = rigBehind ? 0 : 1;

    const int places = (2 * across + 1) * (2 * across + 1) * (2 * up + 1);
    const PlaceIndex others = OtherDestinations();
    Pose pose;
    for (int draw = 0; draw < kDrawsPerPlace * places; ++draw) {
        pose.z = 2.0f * Rand(-across, across);
        pose.y = 2.0f * Rand(-up, up);
        pose.x = 2.0f * Rand(-across, across);
        pose.yaw = 90.0f * Rand(0, 3);
        pose.pitch = 90.0f * Rand(pitchLo, pitchHi);
        if (!others.Near(pose.x, pose.y, pose.z)) return Set(pose);
    }
    for (int z = -across; z <= across; ++z)
        for (int y = -up; y <= up; ++y)
            for (int x = -across; x <= across; ++x)
                if (!others.Near(2.0f * x, 2.0f * y, 2.0f * z)) {
                    pose.x = 2.0f * x, pose.y = 2.0f * y, pose.z = 2.0f * z;
                    return Set(pose);
                }
    Set(pose);  // the lattice is full: share the last place drawn
}

// Modes 13 to 16: k by k cells on three faces of a cube meeting at one corner (13, 15) or
// on all six (14, 16), k the smallest size that leaves a cell free for every picture.
void Formation::Cube(int faces) {
    int k = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n_ / faces))));
    while (faces * k * k <= n_) ++k;
    const bool rolledTop = faces == 3;  // the corner cubes turn their top face at random

    auto placeCell = [&](int face, int first, int second, float roll) {
        static constexpr float kFaceTurn[6][2] = {{0, 0}, {0, 90}, {90, 0}, {0, 180}, {0, 270}, {270, 0}};
        Pose pose;
        pose.pitch = kFaceTurn[face][0];
        pose.yaw = kFaceTurn[face][1];
        switch (face % 3) {
        case 0: pose.y = first, pose.x = second; break;
        case 1: pose.z = first, pose.y = second; break;
        default: pose.z = first, pose.x = second, pose.roll = roll; break;
        }
        SetAndMove(pose, -static_cast<float>(k));
    };
    auto cellNumber = [&] { return 2 * Rand(k, 1) - k - 1; };

    const int cells = faces * k * k;
    const PlaceIndex others = OtherDestinations();
    for (int draw = 0; draw < kDrawsPerPlace * cells; ++draw) {
        const int face = Rand(0, faces - 1);
        const int first = cellNumber();
        const int second = cellNumber();
        const float roll = rolledTop && face == 2 ? 90.0f * Rand(0, 1) : 0.0f;
        placeCell(face, first, second, roll);
        if (!DestinationTaken(others)) return;
    }
    const Pose last{d_.EntityX(0), d_.EntityY(0), d_.EntityZ(0), d_.EntityPitch(0), d_.EntityYaw(0), d_.EntityRoll(0)};
    for (int face = 0; face < faces; ++face)
        for (int first = 1 - k; first < k; first += 2)
            for (int second = 1 - k; second < k; second += 2) {
                placeCell(face, first, second, 0);
                if (!DestinationTaken(others)) return;
            }
    Set(last);  // every cell taken (by destinations of another shape): share the last drawn
}

void PlaceFlyByStage(ShowState& show, TElement& element) {
    auto& d = *element.destination;
    switch (element.specialState) {
    case 1:  // in from beside the camera, turning to face it 1.8 in front
        d.EntityParent(show.Camera, 1);
        d.PositionEntity(0, 0, 1.8f, 0);
        d.RotateEntity(0, 0, 0, 0);
        element.sprite->EntityParent(element.destination, 1);
        element.sprite->PositionEntity(-4, -1, -1.8f, 0);
        element.sprite->RotateEntity(0, 90, 0, 0);
        break;
    case 2:  // off to the right and up, edge-on again
        d.EntityParent(show.Camera, 1);
        d.PositionEntity(4, 1, 0, 0);
        d.RotateEntity(0, -90, 0, 0);
        break;
    case 3:
        show.ActiveFlyBy = nullptr;
        ResetFlyByTime(show);
        element.sprite->HideEntity();
        break;
    default: break;  // any other stage leaves the destination alone
    }
}

}  // namespace

int TElement::NewDestination(int reset) {
    if (!sprite || !destination) return 0;
    ShowState& s = show();
    sprite->ShowEntity();
    if (specialState == 0) {
        AttachKeepingTurn(*sprite, nullptr);
        destination->EntityParent(nullptr, 1);
        Formation(s, *this).Place(s.positionMode);
        changeTime = 0;
        atDestination = 0;
    } else {
        PlaceFlyByStage(s, *this);
    }
    return UpdateStepValues(reset, 0);
}

}  // namespace korvelle
