// TElement::NewDestination: where one picture goes next. Every formation places the
// destination of one picture from three numbers of the set on show: n pictures, this
// picture's place p among them and the ring radius r, in world coordinates around the
// origin. A formation is built by asking every picture in turn.
//
// Randomized flats (4) and the cubes (13 to 16) draw a place and refuse one that another
// picture holds; they draw again, a bounded number of times, then take the first free
// place in order, and when none is free, the last place drawn. Where free places are
// scarce (a full lattice, a redraw of a cube with hardly a cell to spare), one of the free
// places is drawn directly, in the order the search takes them, and then the heading; when
// no lattice place of the flats is free at all, no draw can succeed, and the picture draws
// a place once and shares it. The places the others hold are indexed (place_index.h), so
// a draw costs the same whatever the size of the set, and a switch of the whole set keeps
// one index up to date instead of gathering the others again for every picture.

#include <cmath>
#include <algorithm>
#include <optional>
#include <vector>

#include "prismatek/core/global.h"
#include "show/choreography/element.h"
#include "show/choreography/flyby.h"
#include "show/choreography/formations.h"
#include "show/choreography/keep_turn.h"
#include "show/choreography/place_index.h"
#include "show/choreography/show_list.h"
#include "show/choreography/image_set.h"
#include "show/base/state.h"

namespace korvelle {

namespace {

constexpr float kTubeRadius = -2.864789f;   // -9/pi: nine pictures to a ring
constexpr float kTowerRadius = -1.2732395f;  // -4/pi: four pictures to a ring
constexpr int kDrawsPerPlace = 4;            // redraws before the places are searched in order
// With fewer than one place in this many free, drawing until a free one comes up would take
// as many draws as there are places, for every picture: the free place is drawn directly.
constexpr int kScarceFree = 16;

using prismatek::TPivot;

struct Pose {
    float x = 0, y = 0, z = 0;
    float pitch = 0, yaw = 0, roll = 0;
};

// The lattice of randomized flats for n pictures: `across` steps from the centre across
// and in depth, `up` steps up and down, each step 2.
struct FlatsLattice {
    int across = 0, up = 0;
    int Places() const { return (2 * across + 1) * (2 * across + 1) * (2 * up + 1); }
};

FlatsLattice FlatsLatticeFor(int n) {
    const float s = std::max(1.0f, std::sqrt(std::sqrt(static_cast<float>(n))));
    const int width = prismatek::TGlobal::width, height = prismatek::TGlobal::height;
    // Without a display the lattice is as tall as it is wide.
    const float aspect = width > 0 && height > 0 ? static_cast<float>(height) / static_cast<float>(width) : 1.0f;
    return {static_cast<int>(s), static_cast<int>(std::ceil(s * aspect))};
}

// The faces of the cube a mode builds, 0 for the other modes.
int CubeFaces(int mode) {
    if (mode == 13 || mode == 15) return 3;
    if (mode == 14 || mode == 16) return 6;
    return 0;
}

// The smallest number of cells along a face that leaves a cell free for every picture.
int CubeSide(int n, int faces) {
    int k = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n / faces))));
    while (faces * k * k <= n) ++k;
    return k;
}

// One cube cell: its face, its two cell numbers (1-k, 3-k, ..., k-1) and, on the top face
// of the corner cubes, whether it is rolled by 90 degrees.
struct CubeCell {
    int face = 0, first = 0, second = 0;
    bool rolled = false;
};

// The cells of a cube with `faces` faces of side by side cells. Every cell has a number:
// the unrolled cells face by face, row by row, then the rolled top cells of a corner cube.
struct CubeCells {
    int faces, side;

    int Cells() const { return faces * side * side; }
    int Numbers() const { return Cells() + (faces == 3 ? side * side : 0); }
    int Number(const CubeCell& c) const {
        const int first = (c.first + side - 1) / 2, second = (c.second + side - 1) / 2;
        const int plain = (c.face * side + first) * side + second;
        return c.rolled ? Cells() + first * side + second : plain;
    }
    // The unrolled cell of a number below Cells().
    CubeCell Cell(int number) const {
        const int face = number / (side * side), first = number / side % side, second = number % side;
        return {face, 2 * first + 1 - side, 2 * second + 1 - side, false};
    }

    // The cell's pose before the move to the face, which is along its own z axis.
    Pose CellPose(const CubeCell& c) const {
        static constexpr float kFaceTurn[6][2] = {{0, 0}, {0, 90}, {90, 0}, {0, 180}, {0, 270}, {270, 0}};
        Pose pose;
        pose.pitch = kFaceTurn[c.face][0];
        pose.yaw = kFaceTurn[c.face][1];
        const float first = static_cast<float>(c.first), second = static_cast<float>(c.second);
        switch (c.face % 3) {
        case 0: pose.y = first, pose.x = second; break;
        case 1: pose.z = first, pose.y = second; break;
        default: pose.z = first, pose.x = second, pose.roll = c.rolled ? 90.0f : 0.0f; break;
        }
        return pose;
    }

    // Every cell's place once moved to its face, by number, as the destination would get it.
    std::vector<Place> Places() const {
        std::vector<Place> places(static_cast<std::size_t>(Numbers()));
        auto put = [&](const CubeCell& c) {
            const Pose pose = CellPose(c);
            Place& at = places[static_cast<std::size_t>(Number(c))];
            at = {pose.x, pose.y, pose.z};
            TPivot::MovedPosition(pose.pitch, pose.yaw, pose.roll, 0, 0, -static_cast<float>(side), at.x, at.y, at.z);
        };
        for (int face = 0; face < faces; ++face)
            for (int first = 1 - side; first < side; first += 2)
                for (int second = 1 - side; second < side; second += 2) {
                    put({face, first, second, false});
                    if (faces == 3 && face == 2) put({face, first, second, true});
                }
        return places;
    }
};

// The destinations of the set's pictures (local coordinates, each in its own parent's
// frame, as the refusals compare them), indexed for the refusals of the formation `mode`;
// empty for a formation that refuses nothing. The formation placed is the one indexed for,
// so a formation never looks up an index made for another.
class TakenPlaces {
public:
    TakenPlaces(const ShowState& show, int mode, const TElement* leftOut) : mode_(mode) {
        const int n = ShowCount(show);
        if (mode == 4) {
            const FlatsLattice lattice = FlatsLatticeFor(n);
            lattice_.emplace(lattice.across, lattice.up);
        } else if (const int faces = CubeFaces(mode)) {
            const CubeCells cube{faces, CubeSide(n, faces)};
            cells_.emplace(cube.Places(), cube.Cells());
        }
        if (!lattice_ && !cells_) return;
        if (const auto* list = ShowSprites(show))
            for (const auto& element : *list)
                if (element && element.get() != leftOut) Add(*element);
    }

    int Mode() const { return mode_; }
    void Add(const TElement& element) { Count(element, +1); }
    void Remove(const TElement& element) { Count(element, -1); }
    const LatticeIndex* Lattice() const { return lattice_ ? &*lattice_ : nullptr; }
    const CellIndex* Cells() const { return cells_ ? &*cells_ : nullptr; }

private:
    void Count(const TElement& element, int step) {
        if (!element.destination || (!lattice_ && !cells_)) return;
        const TPivot& d = *element.destination;
        const Place place{d.EntityX(0), d.EntityY(0), d.EntityZ(0)};
        if (lattice_) step > 0 ? lattice_->Add(place) : lattice_->Remove(place);
        if (cells_) step > 0 ? cells_->Add(place) : cells_->Remove(place);
    }

    int mode_;
    std::optional<LatticeIndex> lattice_;
    std::optional<CellIndex> cells_;
};

// One picture's formation place: what it reads and the destination it moves.
class Formation {
public:
    // `taken` holds the destinations of the other pictures of the set, this one left out.
    Formation(ShowState& show, TElement& element, TakenPlaces& taken)
        : show_(show), taken_(taken), d_(*element.destination), n_(ShowCount(show)), p_(element.GetPosition()),
          r_(show.sets.ActiveImageSet ? show.sets.ActiveImageSet->displayRadius : 0.0f) {}

    // Places the destination by the formation the taken places were indexed for; a mode
    // outside the table leaves it where it is.
    void Place();

private:
    ShowState& show_;
    TakenPlaces& taken_;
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
};

// Rows of this many pictures in the square walls of modes 8, 11 and 17: at least 1, so a
// set of fewer pictures still has a row.
int WallSide(float root) { return std::max(1, static_cast<int>(root)); }

void Formation::Place() {
    switch (taken_.Mode()) {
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
    case 10:
        Stack(std::floor(p_ / 4.0f) * 2.1f - (n_ / 4.0f) * 2.1f / 2.0f + 1.0f, -90.0f * p_, 0, kTowerRadius);
        break;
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
    d_.EntityParent(show_.scene.Camera, 1);
    Set({4, -2, 0, 0, 0, 0});
}

// Mode 4: a lattice of even coordinates, about n^(1/4) places from the centre each way
// (fewer up and down on a wide display); every picture takes one of four headings and
// either stands or lies flat, lying face up or down by the side the rig is on.
void Formation::RandomizedFlats() {
    const FlatsLattice lattice = FlatsLatticeFor(n_);
    const int across = lattice.across, up = lattice.up;
    const bool rigBehind = show_.scene.CameraPivot && show_.scene.CameraPivot->EntityZ(0) > 0;
    const int pitchLo = rigBehind ? -1 : 0, pitchHi = rigBehind ? 0 : 1;

    if (!taken_.Lattice()) return;  // no index: nothing to refuse by
    const LatticeIndex& others = *taken_.Lattice();
    Pose pose;
    int x = 0, y = 0, z = 0;
    auto draw = [&] {
        z = Rand(-across, across);
        y = Rand(-up, up);
        x = Rand(-across, across);
        pose.x = 2.0f * x, pose.y = 2.0f * y, pose.z = 2.0f * z;
        pose.yaw = 90.0f * Rand(0, 3);
        pose.pitch = 90.0f * Rand(pitchLo, pitchHi);
    };
    const int free = others.FreePlaces();
    if (free == 0) {  // every place is near another picture: share one
        draw();
        return Set(pose);
    }
    if (free * kScarceFree < lattice.Places()) {
        others.NthFree(Rand(0, free - 1), x, y, z);
        pose.x = 2.0f * x, pose.y = 2.0f * y, pose.z = 2.0f * z;
        pose.yaw = 90.0f * Rand(0, 3);
        pose.pitch = 90.0f * Rand(pitchLo, pitchHi);
        return Set(pose);
    }
    for (int attempt = 0; attempt < kDrawsPerPlace * lattice.Places(); ++attempt) {
        draw();
        if (!others.Blocked(x, y, z)) return Set(pose);
    }
    for (z = -across; z <= across; ++z)
        for (y = -up; y <= up; ++y)
            for (x = -across; x <= across; ++x)
                if (!others.Blocked(x, y, z)) {
                    pose.x = 2.0f * x, pose.y = 2.0f * y, pose.z = 2.0f * z;
                    return Set(pose);
                }
}

// Modes 13 to 16: k by k cells on three faces of a cube meeting at one corner (13, 15) or
// on all six (14, 16), k the smallest size that leaves a cell free for every picture.
void Formation::Cube(int faces) {
    const CubeCells cube{faces, CubeSide(n_, faces)};
    const int k = cube.side;
    const bool rolledTop = faces == 3;  // the corner cubes turn their top face at random
    auto placeCell = [&](const CubeCell& cell) { SetAndMove(cube.CellPose(cell), -static_cast<float>(k)); };
    auto cellNumber = [&] { return 2 * Rand(k, 1) - k - 1; };

    if (!taken_.Cells()) return;  // no index: nothing to refuse by
    const CellIndex& others = *taken_.Cells();
    CubeCell cell;
    const int free = others.FreeRanked();
    if (free > 0 && free * kScarceFree < cube.Cells()) {
        cell = cube.Cell(others.NthFree(Rand(0, free - 1)));
        if (rolledTop && cell.face == 2) {
            cell.rolled = Rand(0, 1) == 1;
            if (others.Taken(cube.Number(cell))) cell.rolled = false;
        }
        return placeCell(cell);
    }
    for (int attempt = 0; attempt < kDrawsPerPlace * cube.Cells(); ++attempt) {
        cell.face = Rand(0, faces - 1);
        cell.first = cellNumber();
        cell.second = cellNumber();
        cell.rolled = rolledTop && cell.face == 2 && Rand(0, 1) == 1;
        if (!others.Taken(cube.Number(cell))) return placeCell(cell);
    }
    for (int face = 0; face < faces; ++face)
        for (int first = 1 - k; first < k; first += 2)
            for (int second = 1 - k; second < k; second += 2) {
                const CubeCell ordered{face, first, second, false};
                if (!others.Taken(cube.Number(ordered))) return placeCell(ordered);
            }
    placeCell(cell);  // every cell taken (by destinations of another shape): share the last drawn
}

void PlaceFlyByStage(ShowState& show, TElement& element) {
    auto& d = *element.destination;
    switch (element.specialState) {
    case kFlyByEntering:  // in from beside the camera, turning to face it 1.8 in front
        d.EntityParent(show.scene.Camera, 1);
        d.PositionEntity(0, 0, 1.8f, 0);
        d.RotateEntity(0, 0, 0, 0);
        element.sprite->EntityParent(element.destination, 1);
        element.sprite->PositionEntity(-4, -1, -1.8f, 0);
        element.sprite->RotateEntity(0, 90, 0, 0);
        break;
    case kFlyByLeaving:  // off to the right and up, edge-on again
        d.EntityParent(show.scene.Camera, 1);
        d.PositionEntity(4, 1, 0, 0);
        d.RotateEntity(0, -90, 0, 0);
        break;
    case kFlyByFinished:
        show.choreography.ActiveFlyBy = nullptr;
        ResetFlyByTime(show);
        element.sprite->HideEntity();
        break;
    default: break;  // any other stage leaves the destination alone
    }
}

// NewDestination, with `taken` holding where the other pictures of the set are headed.
int PlaceDestination(TElement& element, int reset, TakenPlaces& taken) {
    if (!element.sprite || !element.destination) return 0;
    ShowState& show = element.show();
    element.sprite->ShowEntity();
    if (element.specialState == kNotFlyBy) {
        AttachKeepingTurn(*element.sprite, nullptr);
        element.destination->EntityParent(nullptr, 1);
        Formation(show, element, taken).Place();
        element.changeTime = 0;
        element.atDestination = 0;
    } else {
        PlaceFlyByStage(show, element);
    }
    return element.UpdateStepValues(reset, 0);
}

}  // namespace

int TElement::NewDestination(int reset) {
    if (!sprite || !destination) return 0;
    TakenPlaces others(show(), show().choreography.positionMode, this);
    return PlaceDestination(*this, reset, others);
}

void PlaceEveryPicture(ShowState& show) {
    const auto* list = ShowSprites(show);
    if (!list) return;
    // Placing one picture moves only its own destination: take it out of the index while
    // it is placed and put the new place in.
    TakenPlaces taken(show, show.choreography.positionMode, nullptr);
    for (const auto& element : *list) {
        if (!element) continue;
        taken.Remove(*element);
        PlaceDestination(*element, kResetStep, taken);
        taken.Add(*element);
    }
}

}  // namespace korvelle
