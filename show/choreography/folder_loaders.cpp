#include "show/choreography/folder_loaders.h"

#include <functional>
#include <set>
#include <vector>

#include "korvelle/sharedfunctions.h"
#include "platform/draw2d.h"
#include "platform/files.h"
#include "platform/pixmap.h"
#include "prismatek/core/flint2d.h"
#include "show/choreography/element.h"
#include "show/choreography/background.h"
#include "show/pictures/decode_ahead.h"
#include "show/pictures/picture_files.h"
#include "show/base/log.h"
#include "show/choreography/picture_pool.h"
#include "show/pictures/picture_sprite.h"
#include "show/base/progress_bar.h"
#include "show/base/state.h"

namespace korvelle {

namespace {

constexpr std::int32_t kPointerPeriodPerPicture = 15000;

// One load of a folder tree: what the two loaders share, and the folders met so far.
struct FolderLoad {
    ShowState& show_;
    std::string title;  // "Pictures: " or "Backgrounds: "
    // Objects in the list being filled.
    std::function<std::size_t()> count;
    // Makes the object of a decoded picture and puts it in the list when it could.
    std::function<void(const ScaledPicture&, const std::string& name)> make;
    SpriteTargetStop* stop = nullptr;
    std::set<platform::FileIdentity> visited;
};

// true the first time the load reaches the folder; a folder that cannot be told apart
// counts as new.
bool FirstVisit(FolderLoad& load, const std::string& folder) {
    const auto identity = platform::IdentifyFile(folder);
    return !identity || load.visited.insert(*identity).second;
}

// Counts the load's own pictures only: sprites held by menus, the tools set or other pools
// must not leave a pool empty.
bool AtSpriteTarget(const FolderLoad& load) {
    return load.stop && load.stop->limit > 0 && static_cast<std::int64_t>(load.count()) >= load.stop->limit;
}

// The loading screen of one picture, as it stands before the picture is decoded. It holds
// copies of what it shows, since its frame may be drawn after the step has passed.
// Within the pointer period the screen shows the load's text under the bar, else the bar
// stands over the scene.
std::function<void()> LoadingScreen(FolderLoad& load, const std::string& path, const std::string& name,
                                    double folderTotal, bool text) {
    ShowState& show = load.show_;
    const float fraction = static_cast<float>(static_cast<double>(show.road.lastLoadedSize) / folderTotal);
    if (!text)
        return [&show, fraction] { DrawProgressBar(show, fraction, kClearFrame, kRenderScene, 1); };
    return [&show, title = load.title + path, file = "File: (" + std::to_string(load.count() + 1) + ") " + name,
            fraction] {
        platform::Cls();
        const int x = platform::DisplayWidth() / 2;
        const int y = platform::DisplayHeight() / 2;
        prismatek::TFlint2D::Text(x, y, title);
        prismatek::TFlint2D::Text(x, y + 15, file);
        prismatek::TFlint2D::Text(x, y + 30, "Escape: Interupt Loading");
        DrawProgressBar(show, fraction, kKeepFrame, kBarOnly, 1);
    };
}

// Shows the step's screen (or holds it back until its time) and prolongs the pointer
// period when the screen shows text.
void ShowLoadingStep(FolderLoad& load, LoadingRun& run, const std::string& path, const std::string& name,
                     double folderTotal) {
    ShowState& show = load.show_;
    const bool text = platform::TimeDiff(show.host.MilliSecs(), show.loop.mouseHideTime) < 0;
    run.Step(LoadingScreen(load, path, name, folderTotal, text));
    if (text) show.loop.mouseHideTime = ClockAfter(show.host.MilliSecs(), kPointerPeriodPerPicture);
}

// false when Escape ends the folder level: pressed after the picture, or while it was still
// being read (the picture is then dropped).
bool TakePicture(FolderLoad& load, LoadingRun& run, const std::string& path, const std::string& name,
                 double folderTotal, PicturesAhead& ahead, std::size_t item) {
    ShowState& show = load.show_;
    ShowLoadingStep(load, run, path, name, folderTotal);
    if (const ScaledPicture picture = ahead.Take(item)) load.make(picture, name);
    show.road.lastLoadedSize += platform::FileSize(path + "/" + name);
    return !ahead.Escaped() && !EscapePressed(show.host);
}

enum class EntryKind { Picture, Folder, Oversized, Other };

EntryKind KindOf(const std::string& full) {
    if (IsUsablePicture(full)) return EntryKind::Picture;
    if (platform::FileType(full) == platform::FileKind::Folder) return EntryKind::Folder;
    return IsOversizedPicture(full) ? EntryKind::Oversized : EntryKind::Other;
}

void LoadFolder(FolderLoad& load, LoadingRun& run, const std::string& path, float quality) {
    ShowState& show = load.show_;
    const std::vector<std::string> names = platform::ListFolder(path);
    double folderTotal = 0;
    for (const std::string& name : names) folderTotal += static_cast<double>(platform::FileSize(path + "/" + name));
    if (show.settings.TargetSprites != 0 && show.settings.loadOnDemand != 0)
        LimitSprites(show, static_cast<std::int32_t>(names.size()));
    show.host.Input().FlushKeys();

    std::vector<EntryKind> kinds;
    std::vector<std::string> pictures;
    for (const std::string& name : names) {
        kinds.push_back(KindOf(path + "/" + name));
        if (kinds.back() == EntryKind::Picture) pictures.push_back(path + "/" + name);
    }
    // Past the sprite target nothing is decoded.
    if (AtSpriteTarget(load)) pictures.clear();
    PicturesAhead ahead(show, std::move(pictures), quality);
    std::size_t picture = 0;
    for (std::size_t at = 0; at < names.size(); ++at) {
        const std::string full = path + "/" + names[at];
        switch (kinds[at]) {
            case EntryKind::Picture:
                if (AtSpriteTarget(load)) ++load.stop->leftOut;
                else if (!TakePicture(load, run, path, names[at], folderTotal, ahead, picture)) return;
                ++picture;
                break;
            case EntryKind::Folder:
                if (FirstVisit(load, full)) LoadFolder(load, run, full, -1);
                break;
            case EntryKind::Oversized: LogOversizedPicture(show, full); break;
            case EntryKind::Other: break;
        }
    }
}

void LoadTree(FolderLoad& load, const std::string& path, bool topLevel, std::int32_t quality) {
    if (topLevel) load.show_.road.lastLoadedSize = 0;
    FirstVisit(load, path);
    LoadingRun run(load.show_);
    LoadFolder(load, run, path, static_cast<float>(quality));
}

}  // namespace

std::shared_ptr<ElementList> LoadElements(ShowState& show, const std::string& path,
                                          std::shared_ptr<ElementList> list, std::int32_t quality,
                                          SpriteTargetStop* stop) {
    const bool topLevel = !list;
    if (topLevel) list = std::make_shared<ElementList>();
    FolderLoad load{show, "Pictures: ", [&] { return list->Count(); },
                    [&](const ScaledPicture& picture, const std::string& name) {
                        auto element = std::make_shared<TElement>(show);
                        element->init(picture, name);
                        if (element->sprite) list->AddLast(element);
                    },
                    stop,
                    {}};
    LoadTree(load, path, topLevel, quality);
    return list;
}

std::shared_ptr<BackgroundList> LoadBackgrounds(ShowState& show, const std::string& path,
                                                std::shared_ptr<BackgroundList> list, std::int32_t quality,
                                                SpriteTargetStop* stop) {
    const bool topLevel = !list;
    if (topLevel) list = std::make_shared<BackgroundList>();
    FolderLoad load{show, "Backgrounds: ", [&] { return list->Count(); },
                    [&](const ScaledPicture& picture, const std::string&) {
                        std::make_shared<TBGElement>(show)->Init(picture, list);
                    },
                    stop,
                    {}};
    LoadTree(load, path, topLevel, quality);
    return list;
}

std::int64_t SpriteListVramSize(const ElementList& list) {
    std::int64_t bytes = 0;
    for (const auto& element : list)
        if (element) bytes += element->vramsize;
    return bytes;
}

}  // namespace korvelle
