// A first Prismatek program: a window, a camera, a light, a few primitives, two textured
// sprites and a skinned, animated model that the program writes and loads, drawn for a few
// frames without and then with anti-aliasing, with text over the picture. Everything the engine does is asked of it through the commands
// of prismatek/commands/prismatek.h, StartEngine first; presenting a frame is the
// platform's.
//
//     prismatek_sample [--save-frame picture.ppm]
//
// With --save-frame the last frame is also written to a file (how the build's smoke test
// looks at what the engine drew).

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "platform/display.h"
#include "prismatek/commands/prismatek.h"
#include "prismatek/commands/sample/frame_file.h"
#include "prismatek/commands/sample/tentacle_model.h"

using namespace prismatek;

namespace {

constexpr int kFrames = 6;  // the first half plain, the second anti-aliased

struct Scene {
    TCameraPtr camera;
    TMeshPtr cube;
    TMeshPtr sphere;
    TMeshPtr tentacle;
};

// The sample's own model file, loaded and set swaying back and forth; the world update
// plays the animation. Null when the file cannot be written or read.
TMeshPtr LoadTentacle() {
    const auto file = std::filesystem::temp_directory_path() /
                      ("prismatek_sample_tentacle_" + std::to_string(getpid()) + ".b3d");
    if (!sample::WriteTentacleModel(file.string())) return nullptr;
    auto tentacle = LoadAnimMesh(file.string(), nullptr);
    std::filesystem::remove(file);
    // Below the cube, between the sphere and the cone; full-bright magenta, both sides drawn.
    PositionEntity(tentacle, 0, -5.4f, 8, 1);
    EntityColor(tentacle, 255, 0, 255);
    EntityFX(tentacle, 1 + 16);
    Animate(tentacle, 2, 2, 0, 0);  // ping-pong through the whole animation, 2 frames a step
    return tentacle;
}

Scene BuildScene(const std::filesystem::path& folder) {
    Scene scene;
    // The camera sits at the origin and looks along +z; x runs right and y up.
    scene.camera = CreateCamera(nullptr);
    CameraClsColor(scene.camera, 16, 24, 48);
    CameraRange(scene.camera, 0.5f, 100);

    auto sun = CreateLight(1, nullptr);
    RotateEntity(sun, 40, 30, 0, 1);  // shining down and to the right
    AmbientLight(60, 60, 60);

    // A full-bright cube straight ahead: its red does not depend on the light.
    scene.cube = CreateCube(nullptr);
    PositionEntity(scene.cube, 0, 0, 6, 1);
    RotateEntity(scene.cube, 25, 35, 0, 1);
    EntityColor(scene.cube, 255, 0, 0);
    EntityFX(scene.cube, 1);
    NameEntity(scene.cube, "cube");
    EntityPickMode(scene.cube, 3, 1);

    // Lit primitives below it.
    scene.sphere = CreateSphere(16, nullptr);
    PositionEntity(scene.sphere, -3, -2.5f, 9, 1);
    EntityColor(scene.sphere, 80, 160, 255);
    auto cone = CreateCone(12, 1, nullptr);
    PositionEntity(cone, 3, -2.5f, 9, 1);
    EntityColor(cone, 240, 220, 60);
    auto cylinder = CreateCylinder(12, 1, scene.sphere);  // a child rides with its parent
    PositionEntity(cylinder, 0, 2, 0, 0);
    ScaleEntity(cylinder, 0.4f, 0.4f, 0.4f, 0);
    EntityColor(cylinder, 200, 120, 220);

    // Two sprites sharing one texture, up left and up right.
    auto tile = LoadTexture((folder / "tile.png").string(), 1);
    for (float x : {-5.0f, 5.0f}) {
        auto sprite = CreateSprite(nullptr);
        EntityTexture(sprite, tile, 0, 0);
        PositionEntity(sprite, x, 2, 10, 1);
        ScaleSprite(sprite, 1.5f, 1.5f);
    }
    scene.tentacle = LoadTentacle();
    return scene;
}

void DrawFrame(const Scene& scene, int frame) {
    TurnEntity(scene.cube, 0.5f, 1, 0, 0);
    TurnEntity(scene.sphere, 0, 3, 0, 0);
    UpdateWorld(1);
    RenderWorld();

    // Text goes over the finished 3D picture. A label follows the cube on screen.
    Text(8, 8, "Prismatek sample, frame " + std::to_string(frame + 1));
    CameraProject(scene.camera, EntityX(scene.cube, 1), EntityY(scene.cube, 1) + 2.0f, EntityZ(scene.cube, 1));
    Text(static_cast<int>(ProjectedX()) - 16, static_cast<int>(ProjectedY()) - 16, "cube");
}

}  // namespace

int main(int argc, char** argv) {
    std::string frame_file;
    if (argc == 3 && std::string(argv[1]) == "--save-frame") frame_file = argv[2];

    StartEngine();
    Graphics3D(640, 480, 0, 2, 60);  // colour depth 0 and mode 2: a window
    if (!platform::DisplayIsOpen()) {
        std::cerr << "prismatek_sample: cannot open a display\n";
        return 1;
    }
    const Scene scene = BuildScene(std::filesystem::path(argv[0]).parent_path());

    for (int frame = 0; frame < kFrames; ++frame) {
        if (frame == kFrames / 2) AntiAlias(4);
        DrawFrame(scene, frame);
        const bool last = frame == kFrames - 1;
        if (last && !frame_file.empty() && !sample::SaveFrame(frame_file)) {
            std::cerr << "prismatek_sample: cannot write " << frame_file << "\n";
            return 1;
        }
        platform::Present(platform::PresentMode::VerticalSync);
    }

    // Picking asks the camera what lies under a point of its last view.
    auto picked = CameraPick(scene.camera, 320, 240);
    std::cout << "Under the centre: " << (picked ? EntityName(picked) : std::string("nothing")) << "\n";

    ClearWorld(1, 1, 1);
    platform::CloseDisplay();
    return 0;
}
