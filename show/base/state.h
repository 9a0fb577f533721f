#pragma once
// The show's program-wide state: the lists, the settings, the budget, the clocks of the
// frame loop and the scene objects, as one object made afresh for every run and every
// test. Members keep the names the rest of the show knows them by, lower- or upper-case
// as they have always been. Each part of the show keeps its members in a struct of its
// own below (show.loop.phase, show.scene.Camera); add new members to the struct of the part
// that owns them.
//
// Types of later parts are declared here and held by shared_ptr, so this header stays
// light; code that uses a member includes the member type's own header.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/decode_budget.h"
#include "platform/draw2d.h"
#include "platform/list.h"
#include "platform/stream.h"
#include "prismatek/core/camera.h"
#include "prismatek/core/pivot.h"
#include "prismatek/meshes/sprite.h"
#include "show/base/host.h"
#include "show/base/stand_ins.h"
#include "show/base/progress_bar.h"
#include "show/base/shape_tables.h"

namespace korvelle {

class TImageSet;
class TElement;
class TPicturePool;
class TBGElement;
class TSpark;
class TMenu;
class TOSDItem;

// `phase`: what the set on show is doing.
inline constexpr std::int32_t kSetOnShow = 0;
inline constexpr std::int32_t kSetLeaving = 1;
// `positionMode` while a set leaves; the formations are numbered 1 to 17.
inline constexpr std::int32_t kLeavingPositionMode = 100;

struct ShowState : ShapeTables {
    explicit ShowState(ShowHost& showHost) : ShapeTables(BuildShapeTables()), host(showHost) {}
    ShowState(const ShowState&) = delete;
    ShowState& operator=(const ShowState&) = delete;

    ShowHost& host;
    ShowStandIns standIns;  // empty in the program

    // ---- Program entry and log (program, base/log)
    struct ProgramPart {
        bool mainStarted = false;
        // The program-wide lists, emptied by every show's end.
        platform::TList<TImageSet> SetList;
        platform::TList<TBGElement> BGActive;
        platform::TList<prismatek::TPivot> CameraPositionList;
        platform::TList<TSpark> Sparks;
        platform::TList<TSpark> DeadSparks;
        platform::TList<TPicturePool> PicturePools;
        platform::TList<TMenu> MenuList;
        platform::TList<TOSDItem> OSDList;
        std::shared_ptr<TImageSet> ToolSet;
        // The open log file; Null when there is none.
        std::shared_ptr<platform::TFileWriter> LogStream;
    } program;

    // ---- Settings and budget (base/settings, programme/vram_budget)
    struct SettingsPart {
        std::int32_t textureQuality = 4;  // largest texture side is 64 x 2^textureQuality
        std::int32_t touchScreen = 0;
        std::int32_t loadOnDemand = 0;
        std::int32_t TargetSprites = 1000;
        std::int64_t MemAllocLimit = 2621440;  // bytes of managed memory
        std::int64_t VRAMScope = 0;            // bytes of video memory the show may use
        std::int64_t reservedVram = 0;         // bytes of that budget already spoken for
    } settings;

    // ---- Show start and end (programme/start_end): the display's factors and the scene objects
    struct ScenePart {
        float screenScaleMod = 0;  // 2 x the display's longer side over its shorter
        float screenScaleModX = 0;  // 2 x width / height
        float screenScaleModY = 0;  // 2 x height / width
        std::shared_ptr<prismatek::TPivot> TextPivot;
        std::shared_ptr<prismatek::TPivot> CameraPivot;
        std::shared_ptr<prismatek::TCamera> Camera;
        std::shared_ptr<prismatek::TPivot> CentralPivot;
        std::shared_ptr<prismatek::TCamera> HUDCamera;
        std::shared_ptr<prismatek::TPivot> CameraRelativePivot;
        std::shared_ptr<prismatek::TSprite> RawSpark;
    } scene;

    // ---- Loading progress bar (base/progress_bar)
    struct ProgressBarPart {
        std::shared_ptr<platform::TImage> progressBarPic;
        std::shared_ptr<platform::TImage> progressBarBackPic;
        std::shared_ptr<platform::TImage> progressBarLabelPic;
        std::int32_t loadingBarVisible = 0;
        LoadingPace loadingPace;
    } progressBar;

    // ---- Picture road (pictures/, korvelle/)
    struct RoadPart {
        std::int64_t lastLoadedSize = 0;
        std::int64_t totalLoadedSize = 0;  // bytes of picture files loaded
        std::int32_t TotalSprites = 0;     // picture sprites alive
        // Threads that decode the next pictures while a load makes sprites: -1 every core but
        // the show's own, 0 none (each picture decoded in its turn on the show's thread).
        std::int32_t decodeWorkers = -1;
        // What the decodes of every load hold at once, shared by loads inside one another.
        std::shared_ptr<platform::DecodeBudget> decodeBudget =
            std::make_shared<platform::DecodeBudget>(platform::kDecodeBudgetBytes);
    } road;

    // ---- Sets, pools and programme (choreography/image_set, picture_pool, programme/)
    struct SetsPart {
        std::shared_ptr<TImageSet> ActiveImageSet;
        // Places of the set on show's pictures, as GetPosition last counted them
        // (choreography/element): valid while that set's list keeps its version.
        std::weak_ptr<TImageSet> positionIndexSet;
        std::size_t positionIndexVersion = 0;
        std::uint64_t positionIndexGeneration = 0;
    } sets;

    // ---- Choreography (choreography/)
    struct ChoreographyPart {
        std::shared_ptr<TElement> ActiveElement;  // the touched picture
        std::shared_ptr<TElement> ActiveFlyBy;
        std::int32_t positionMode = 0;  // the formation, 1 to 17; kLeavingPositionMode while a set leaves
        std::int32_t cameraMode = 0;
        std::int32_t imagesClear = 0;
        std::int32_t flyByTime = 0;
        // Camera paths and their tuning (choreography/camera_paths).
        float CamStepTriggerDistance = 0.08f;  // the rig has reached its waypoint within this
        float advanceMoveSpeed = 0.01f;        // rig speed per unit of distance left
        float advanceMaxSpeed = 1.0f;
        float advanceMinSpeed = 0.0f;
        float cameraStepDistance = 0;          // length of the leg flown; 0 starts a new leg
        float cameraLastMoveSpeed = 0;         // carries over from path to path, never reset
        float cameraPitchStart = 0, cameraYawStart = 0, cameraRollStart = 0;
        float viewPitch = 0, viewYaw = 0, viewRoll = 0;  // the camera's look on the rig
    } choreography;

    // ---- Frame loop, menus and buttons (loop/)
    struct LoopPart {
        std::int32_t phase = 0;  // kSetOnShow or kSetLeaving
        float tween = 0;         // this frame's share of a 60 ms step, at most 1
        std::int32_t lastFrame = 0;
        std::int32_t mouseHideTime = 0;
        std::int32_t deactivatePictureTime = 0;
        std::int32_t hideMenusTime = 0;
        std::int32_t GameRun = 0;  // the frame loop runs while it is non-zero
        float ossilator = 0;       // saw-tooth pulse in [-1, 1), never reset
        // A camera path ended its shape while a picture was touched; the shape ends once the
        // picture is released, so the show does not stand still at the path's end.
        std::int32_t pendingUnload = 0;
    } loop;
};

}  // namespace korvelle
