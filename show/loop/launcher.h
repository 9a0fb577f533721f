#pragma once
// The launcher window: a picture folder, a display shape and a batch duration, then a
// reduced show of sets made from the folder, as often as the user starts one. Its logic
// runs over a LauncherToolkit; what the show does runs through LauncherShow.

#include <cstdint>
#include <string>

#include "show/loop/launcher_toolkit.h"
#include "show/base/shape_tables.h"

namespace korvelle {

// What the launcher asks of the program around it.
class LauncherShow {
public:
    virtual ~LauncherShow() = default;
    // The usable pictures in the folder tree; -n when the count ran out of time after n.
    virtual std::int32_t CountPictures(const std::string& folder) = 0;
    // One show of the sets made from the folder in the shape, each shown `seconds` long
    // (0: no time limit); false when no set could be made to show.
    virtual bool RunShow(const std::string& folder, std::int32_t shape, std::int32_t seconds) = 0;
};

inline constexpr char kLauncherTitle[] = "Korvelle Lantern Edition";
inline constexpr char kAutomaticItem[] = "Automatic";
inline constexpr int kMenuSettings = 160;
inline constexpr int kMenuEdit = 99;
inline constexpr int kMenuAbout = 109;

struct LauncherGadgets {
    Gadget window = 0;
    Gadget folderLabel = 0;
    Gadget browse = 0;
    Gadget shapeList = 0;
    Gadget batchesLabel = 0;
    Gadget durationList = 0;
    Gadget start = 0;
};

// Refills the shape list with the shapes offered for the count's magnitude.
int GadgetListWithCount(LauncherToolkit& kit, const ShapeTables& tables, Gadget list, std::int32_t count);
// Refills the duration list: "Automatic" for a tracked shape (and for none), else minutes.
int UpdateDurationGadget(LauncherToolkit& kit, const ShapeTables& tables, Gadget list, std::int32_t shape);
// The selected shape's number, 0 when none is selected or the list is disabled.
std::int32_t GetShapeID(LauncherToolkit& kit, const ShapeTables& tables, Gadget list);

class Launcher {
public:
    Launcher(LauncherToolkit& kit, const ShapeTables& tables, LauncherShow& show)
        : kit_(kit), tables_(tables), show_(show) {}

    // Makes the window, its gadgets and menus.
    void Build();
    // Handles events until the window's close box or the desktop's quit command.
    void Run();
    // Handles one event; false when it ends the launcher.
    bool Handle(const LauncherEvent& event);

    void Browse();
    void ShapeChanged();
    void Start();

    const LauncherGadgets& gadgets() const { return gadgets_; }
    const std::string& chosenFolder() const { return chosen_folder_; }
    std::int32_t pictureCount() const { return picture_count_; }

private:
    void BuildMenus();
    // The Start button's x: its width and a margin in from the window's right edge.
    int StartX();
    void SetBatchesLabel();
    void ApplyStartRule();

    LauncherToolkit& kit_;
    const ShapeTables& tables_;
    LauncherShow& show_;
    LauncherGadgets gadgets_;
    std::string chosen_folder_;
    std::int32_t picture_count_ = 0;
};

}  // namespace korvelle
