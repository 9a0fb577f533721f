/*
 * Builds and runs the launcher window, where a folder, a display shape and a batch duration are
 * chosen before a show starts. Browse counts the folder's pictures through show_ and refills the
 * shape list, ShapeChanged refreshes the batch note and the duration list, and ApplyStartRule runs
 * after each change to decide whether Start is enabled. A picture count below 0 means "more than"
 * its magnitude. Start hides the window for the length of show_.RunShow and shows it again
 * afterwards. Run waits on events until the window closes or the application terminates.
 */
#include "show/loop/launcher.h"

#include <cmath>
#include <cstdlib>

#include "platform/files.h"

namespace korvelle {

namespace {

constexpr int kWindowStyle = 0x221;  // centred, size of the client area, title bar with close box
constexpr int kDefaultButtonStyle = 4;
constexpr int kPushButtonStyle = 8;
constexpr int kClientWidth = 420;
constexpr int kClientHeight = 150;
constexpr int kCaptionWidth = 145;
constexpr int kRowHeight = 25;
constexpr int kButtonWidth = 100;
constexpr int kGap = 5;
constexpr int kRowGap = 10;
// The duration list offers 1 to 30 minutes.
constexpr int kMinutesItems = 30;

constexpr char kAboutText[] =
    "Korvelle Lantern Edition\n\nChoose a folder of pictures, a display shape and a batch duration, then "
    "press Start. Escape or End ends the show and brings this window back.";

// Widening before llabs lets the lowest int32 count be negated without overflow.
std::int64_t Magnitude(std::int32_t count) { return std::llabs(static_cast<long long>(count)); }

// A shape is offered when it is allowed and the folder has at least its minimum number of
// pictures.
bool Offered(const ShapeTables& tables, int shape, std::int64_t pictures) {
    return tables.ShapeAllowed[shape] != 0 && tables.ShapeMin[shape] <= pictures;
}

}  // namespace

// The list is rebuilt from empty each call and the result is always 0. A count of 0 leaves it
// disabled and empty.
int GadgetListWithCount(LauncherToolkit& kit, const ShapeTables& tables, Gadget list, std::int32_t count) {
    kit.ClearGadgetItems(list);
    if (count == 0) {
        kit.DisableGadget(list);
        return 0;
    }
    kit.EnableGadget(list);
    const std::int64_t pictures = Magnitude(count);
    // Shape 0 is never listed; GetShapeID uses 0 to mean no shape.
    for (int shape = 1; shape < kShapeCount; ++shape)
        if (Offered(tables, shape, pictures)) kit.AddGadgetItem(list, tables.ShapeNames[shape]);
    // Pictures were found but no shape qualifies: the list stays disabled and the user is told.
    if (kit.CountGadgetItems(list) == 0) {
        kit.DisableGadget(list);
        kit.Notify("There are no usable shapes for " + std::to_string(pictures) +
                   " pictures. Please try another folder.");
        return 0;
    }
    kit.SelectGadgetItem(list, 0);
    return 0;
}

int UpdateDurationGadget(LauncherToolkit& kit, const ShapeTables& tables, Gadget list, std::int32_t shape) {
    // A shape outside the table counts as tracked, so the list falls back to the single automatic
    // item.
    const bool tracked = shape < 0 || shape >= kShapeCount || tables.ShapeTracked[shape] != 0;
    if (tracked) {
        kit.DisableGadget(list);
        kit.ClearGadgetItems(list);
        // Disabled but selected, so ApplyStartRule still sees a duration chosen.
        kit.AddGadgetItem(list, kAutomaticItem);
        kit.SelectGadgetItem(list, 0);
        return 0;
    }
    kit.EnableGadget(list);
    kit.ClearGadgetItems(list);
    // Item index is minutes minus 1; Start turns index 4 back into (4+1)*60 = 300 seconds.
    for (int minutes = 1; minutes <= kMinutesItems; ++minutes)
        kit.AddGadgetItem(list, std::to_string(minutes) + (minutes == 1 ? " Minute" : " Minutes"));
    if (kit.SelectedGadgetItem(list) < 0) kit.SelectGadgetItem(list, 0);
    return 0;
}

std::int32_t GetShapeID(LauncherToolkit& kit, const ShapeTables& tables, Gadget list) {
    // A disabled list or no selection yields 0.
    if (kit.GadgetDisabled(list) || kit.SelectedGadgetItem(list) < 0) return 0;
    // The shape is found by matching the selected text against the names, so list position need
    // not equal the shape id.
    const std::string text = kit.GadgetText(list);
    for (int shape = 1; shape < kShapeCount; ++shape)
        if (tables.ShapeNames[shape] == text) return shape;
    return 0;
}

void Launcher::Build() {
    const int caption = kit_.LookupGuiFont(1, 14.0f, 1);
    auto& g = gadgets_;
    g.window = kit_.CreateWindow(kLauncherTitle, 0, 0, kClientWidth, kClientHeight, 0, kWindowStyle);

    // The x just right of a gadget, one gap past its edge.
    auto rightOf = [&](Gadget left) { return kit_.GadgetX(left) + kit_.GadgetWidth(left) + kGap; };
    int y = kRowGap;
    Gadget caption1 = kit_.CreateLabel("Picture Folder:", kRowGap, y, kCaptionWidth, kRowHeight, g.window, 0);
    kit_.SetGadgetFont(caption1, caption);
    g.folderLabel = kit_.CreateLabel("<none>", rightOf(caption1), y + 2, 150, 20, g.window, 0);
    kit_.DisableGadget(g.folderLabel);
    g.browse = kit_.CreateButton("Browse...", rightOf(g.folderLabel), y, 100, kRowHeight, g.window, kPushButtonStyle);

    // Each row starts below the previous one using its actual gadget height.
    y += kit_.GadgetHeight(g.browse) + kRowGap;
    Gadget caption2 = kit_.CreateLabel("Display Shape:", kRowGap, y, kCaptionWidth, kRowHeight, g.window, 0);
    kit_.SetGadgetFont(caption2, caption);
    g.shapeList = kit_.CreateComboBox(rightOf(caption2), y, 200, kRowHeight, g.window, 0);
    kit_.DisableGadget(g.shapeList);
    // The batch note would not fit beside the shape list (the longest shape name takes its
    // width): it goes under the lists, on the Start button's row, up to that button.
    const int noteY = y + 2 * (kRowHeight + kRowGap);
    g.batchesLabel = kit_.CreateLabel("", rightOf(caption2), noteY, StartX() - kGap - rightOf(caption2), kRowHeight,
                                      g.window, 0);

    y += kit_.GadgetHeight(g.shapeList) + kRowGap;
    Gadget caption3 = kit_.CreateLabel("Batch Duration:", kRowGap, y, kCaptionWidth, kRowHeight, g.window, 0);
    kit_.SetGadgetFont(caption3, caption);
    g.durationList = kit_.CreateComboBox(rightOf(caption3), y, 195, kRowHeight, g.window, 0);
    kit_.AddGadgetItem(g.durationList, kAutomaticItem);
    kit_.SelectGadgetItem(g.durationList, 0);
    kit_.DisableGadget(g.durationList);

    y += kit_.GadgetHeight(g.durationList) + kRowGap;
    g.start = kit_.CreateButton("Start", StartX(), y, kButtonWidth, kRowHeight, g.window, kDefaultButtonStyle);
    kit_.DisableGadget(g.start);
    // The menus need the window, which must already exist.
    BuildMenus();
}

int Launcher::StartX() { return kit_.ClientWidth(gadgets_.window) - kRowGap - kButtonWidth; }

void Launcher::BuildMenus() {
    const Gadget bar = kit_.WindowMenu(gadgets_.window);
    const Gadget file = kit_.CreateMenu("&File", 0, bar, 0, 0);
    kit_.CreateMenu("&Settings", kMenuSettings, file, 0, kModSystem);
    const Gadget edit = kit_.CreateMenu("&Edit", 0, bar, 0, 0);
    kit_.DisableMenu(kit_.CreateMenu("&Undo", kMenuEdit, edit, 90, kModSystem));
    kit_.CreateMenu("", 0, edit, 0, 0);
    kit_.DisableMenu(kit_.CreateMenu("Cu&t", kMenuEdit, edit, 88, kModSystem));
    kit_.DisableMenu(kit_.CreateMenu("&Copy", kMenuEdit, edit, 67, kModSystem));
    kit_.DisableMenu(kit_.CreateMenu("&Paste", kMenuEdit, edit, 86, kModSystem));
    const Gadget help = kit_.CreateMenu("&Help", 0, bar, 0, 0);
    kit_.CreateMenu("&About", kMenuAbout, help, 0, 0);
}

void Launcher::Run() {
    // Each event is handled in turn until Handle answers false.
    while (Handle(kit_.WaitEvent())) {
    }
}

bool Launcher::Handle(const LauncherEvent& event) {
    switch (event.id) {
        case kEventAppTerminate:
        // Only closing the window or terminating the application ends Run; every other event keeps
        // it going.
        case kEventWindowClose:
            return false;
        case kEventGadgetAction:
            // Actions from gadgets other than these three are ignored.
            if (event.source == gadgets_.browse) Browse();
            else if (event.source == gadgets_.shapeList) ShapeChanged();
            else if (event.source == gadgets_.start) Start();
            return true;
        case kEventMenuAction:
            if (event.data == kMenuAbout) kit_.Notify(kAboutText);
            return true;
        default:
            return true;
    }
}

void Launcher::Browse() {
    const std::string path = kit_.RequestDir("Choose the folder with the pictures you would like to use...",
                                             kit_.GetUserHomeDir());
    // A cancelled request leaves the folder and lists as they were, but the start rule is still
    // applied.
    if (!path.empty()) {
        kit_.SetGadgetText(gadgets_.folderLabel, platform::StripDir(path));
        kit_.ClearGadgetItems(gadgets_.shapeList);
        picture_count_ = show_.CountPictures(path);
        const std::string pictures = std::to_string(Magnitude(picture_count_));
        if (picture_count_ > 0) {
            kit_.SetGadgetToolTip(gadgets_.folderLabel, pictures + " usable pictures found within " + path);
            kit_.EnableGadget(gadgets_.folderLabel);
        } else if (picture_count_ < 0) {
            kit_.SetGadgetToolTip(gadgets_.folderLabel, "Over " + pictures + " usable pictures found within " + path);
            kit_.EnableGadget(gadgets_.folderLabel);
        } else {
            kit_.SetGadgetToolTip(gadgets_.folderLabel, "No usable pictures could be found in " + path);
            kit_.DisableGadget(gadgets_.folderLabel);
        }
        GadgetListWithCount(kit_, tables_, gadgets_.shapeList, picture_count_);
        if (picture_count_ == 0)
            kit_.Notify("No usable pictures could be found in \"" + platform::StripAll(path) + "\"");
        SetBatchesLabel();
        UpdateDurationGadget(kit_, tables_, gadgets_.durationList, GetShapeID(kit_, tables_, gadgets_.shapeList));
        // The folder is kept even with 0 pictures; ApplyStartRule then keeps Start disabled
        // because the count is 0.
        chosen_folder_ = path;
    }
    ApplyStartRule();
}

void Launcher::ShapeChanged() {
    SetBatchesLabel();
    UpdateDurationGadget(kit_, tables_, gadgets_.durationList, GetShapeID(kit_, tables_, gadgets_.shapeList));
    ApplyStartRule();
}

void Launcher::SetBatchesLabel() {
    const std::int32_t shape = GetShapeID(kit_, tables_, gadgets_.shapeList);
    std::string text;
    // The ShapeMax guard keeps the division off zero. For example, 45 pictures with a maximum of
    // 20 give ceil(2.25) = 3, shown as "3 batches"; 0 pictures give an empty note.
    if (shape != 0 && tables_.ShapeMax[shape] > 0) {
        const float batches = std::ceil(static_cast<float>(Magnitude(picture_count_)) /
                                        static_cast<float>(tables_.ShapeMax[shape]));
        const auto b = static_cast<std::int64_t>(batches);
        if (b > 1) text = std::to_string(b) + " batches";
        else if (b == 1) text = "1 batch";
    }
    kit_.SetGadgetText(gadgets_.batchesLabel, text);
}

void Launcher::ApplyStartRule() {
    // Start needs a folder, a nonzero count, a listed shape and a selected duration.
    const bool ready = !chosen_folder_.empty() && picture_count_ != 0 &&
                       GetShapeID(kit_, tables_, gadgets_.shapeList) != 0 &&
                       kit_.SelectedGadgetItem(gadgets_.durationList) >= 0;
    if (ready) kit_.EnableGadget(gadgets_.start);
    else kit_.DisableGadget(gadgets_.start);
}

void Launcher::Start() {
    const std::int32_t shape = GetShapeID(kit_, tables_, gadgets_.shapeList);
    // The same guard applies when Start is reached without the button being enabled.
    if (chosen_folder_.empty() || shape == 0) {
        kit_.Notify("Need a picture path and a display shape to start");
        return;
    }
    kit_.HideGadget(gadgets_.window);
    // A tracked shape passes 0 seconds; any other shape passes the chosen minutes times 60.
    const std::int32_t seconds =
        tables_.ShapeTracked[shape] != 0 ? 0 : (kit_.SelectedGadgetItem(gadgets_.durationList) + 1) * 60;
    const bool shown = show_.RunShow(chosen_folder_, shape, seconds);
    kit_.ShowGadget(gadgets_.window);
    // Escape during the set generation, or pictures gone since the count, leave no set.
    if (!shown)
        kit_.Notify("No pictures could be shown from \"" + platform::StripDir(chosen_folder_) +
                    "\". Please try another folder.");
}

}  // namespace korvelle
