/*
 * Loads a folder tree of picture files, one decoded and scaled picture at a time, into an element
 * list or a background list, and draws a loading screen before each picture. LoadElements and
 * LoadBackgrounds differ only in the title, count and maker they put into a FolderLoad; the shared
 * walk runs LoadTree, then LoadFolder, which recurses into subfolders. Each call builds its own
 * FolderLoad, so it starts with no folders seen. Only a call without a list resets the byte count.
 */
#include "show/setup/folder_loaders.h"

#include <functional>
#include <set>
#include <vector>

#include "korvelle/sharedfunctions.h"
#include "platform/draw2d.h"
#include "platform/files.h"
#include "platform/keycodes.h"
#include "platform/pixmap.h"
#include "prismatek/core/flint2d.h"
#include "show/choreography/element.h"
#include "show/setup/background.h"
#include "show/setup/picture_pool.h"
#include "show/setup/picture_sprite.h"
#include "show/setup/progress_bar.h"
#include "show/state.h"

namespace korvelle {

namespace {

constexpr std::int32_t kPointerPeriodPerPicture = 15000;

// One load of a folder tree: what the two loaders share, and the folders met so far.
struct FolderLoad {
    ShowState& state;
    std::string title;  // "Pictures: " or "Backgrounds: "
    // Objects in the list being filled.
    std::function<std::size_t()> count;
    // Makes the object of a decoded picture and puts it in the list when it could.
    std::function<void(const std::shared_ptr<platform::TPixmap>&, const std::string& name)> make;
    // File identities of the folders already walked, so a folder reached again by another path is
    // skipped.
    std::set<platform::FileIdentity> visited;
};

// true the first time the load reaches the folder; a folder that cannot be told apart
// counts as new.
bool FirstVisit(FolderLoad& load, const std::string& folder) {
    const auto identity = platform::IdentifyFile(folder);
    return !identity || load.visited.insert(*identity).second;
}

void DrawLoadingScreen(FolderLoad& load, const std::string& path, const std::string& name, double folderTotal) {
    ShowState& state = load.state;
    // lastLoadedSize counts bytes since the top-level call, but folderTotal covers only this
    // folder, so inside a subfolder the fraction can pass 1.
    const float fraction = static_cast<float>(static_cast<double>(state.lastLoadedSize) / folderTotal);
    const std::int32_t now = state.host.MilliSecs();
    // Past the deadline, only the bar is drawn, over the scene. Each text screen pushes the
    // deadline 15 s on, so the text stays while pictures come less than 15 s apart; after a longer
    // gap, the bar alone is drawn.
    if (platform::TimeDiff(now, state.mouseHideTime) >= 0) {
        DrawProgressBar(state, fraction, 1, 1, 1);
        return;
    }
    platform::Cls();
    const int x = platform::DisplayWidth() / 2;
    const int y = platform::DisplayHeight() / 2;
    prismatek::TFlint2D::Text(x, y, load.title + path);
    // count() + 1 numbers the file about to be made. A picture that made no object does not raise
    // it.
    prismatek::TFlint2D::Text(x, y + 15, "File: (" + std::to_string(load.count() + 1) + ") " + name);
    prismatek::TFlint2D::Text(x, y + 30, "Escape: Interupt Loading");
    DrawProgressBar(state, fraction, 0, 0, 1);
    state.mouseHideTime = ClockAfter(state.host.MilliSecs(), kPointerPeriodPerPicture);
}

void LoadFolder(FolderLoad& load, const std::string& path, float quality) {
    ShowState& state = load.state;
    const std::vector<std::string> names = platform::ListFolder(path);
    double folderTotal = 0;
    for (const std::string& name : names) folderTotal += static_cast<double>(platform::FileSize(path + "/" + name));
    if (state.TargetSprites != 0 && state.loadOnDemand != 0)
        LimitSprites(state, static_cast<std::int32_t>(names.size()));
    // Drops key hits from before this folder, so an earlier Escape does not stop it at once.
    state.host.Input().FlushKeys();

    for (const std::string& name : names) {
        const std::string full = path + "/" + name;
        if (IsUsablePicture(full)) {
            DrawLoadingScreen(load, path, name, folderTotal);
            if (const auto pixmap = LoadScaledPixmap(state, full, quality)) load.make(pixmap, name);
            // Counted whether or not the picture made an object, so the bar still moves when a
            // decode fails.
            state.lastLoadedSize += platform::FileSize(full);
            // Escape returns from this folder only; a folder that recursed into it goes on with
            // its next entry.
            if (state.host.Input().KeyHit(platform::key::Escape) > 0) return;
        } else if (platform::FileType(full) == platform::FileKind::Folder && FirstVisit(load, full)) {
            // Subfolders load at quality -1, not at the caller's quality.
            LoadFolder(load, full, -1);
        }
    }
}

void LoadTree(FolderLoad& load, const std::string& path, bool topLevel, std::int32_t quality) {
    if (topLevel) load.state.lastLoadedSize = 0;
    // Marks the root, so a link back to it from inside the tree is skipped.
    FirstVisit(load, path);
    LoadFolder(load, path, static_cast<float>(quality));
}

}  // namespace

std::shared_ptr<ElementList> LoadElements(ShowState& state, const std::string& path,
                                          std::shared_ptr<ElementList> list, std::int32_t quality) {
    const bool topLevel = !list;
    if (topLevel) list = std::make_shared<ElementList>();
    FolderLoad load{state, "Pictures: ", [&] { return list->Count(); },
                    [&](const std::shared_ptr<platform::TPixmap>& pixmap, const std::string& name) {
                        auto element = std::make_shared<TElement>(state);
                        element->init(pixmap, name);
                        // Only an element with a sprite joins the list; any other is released
                        // along with the local pointer.
                        if (element->sprite) list->AddLast(element);
                    },
                    {}};
    LoadTree(load, path, topLevel, quality);
    return list;
}

std::shared_ptr<BackgroundList> LoadBackgrounds(ShowState& state, const std::string& path,
                                                std::shared_ptr<BackgroundList> list, std::int32_t quality) {
    const bool topLevel = !list;
    if (topLevel) list = std::make_shared<BackgroundList>();
    FolderLoad load{state, "Backgrounds: ", [&] { return list->Count(); },
                    [&](const std::shared_ptr<platform::TPixmap>& pixmap, const std::string&) {
                        // Nothing here keeps the new background; it lasts only through what Init
                        // does with the list it is handed.
                        std::make_shared<TBGElement>(state)->Init(pixmap, list);
                    },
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
