/*
 * Builds the show's list of sets, either by loading set files that other sets name or by dealing a
 * folder's pictures into generated sets. LoadSets starts from the tool set and follows each set's
 * next-set names depth first, loading every name that is not yet in the set list once per run.
 * GenerateSetsFromPath re-initialises the tool set, gathers the folder's pictures recursively and
 * shuffles them with the host's random numbers. DealGeneratedSets then splits them into groups
 * bounded by the shape's minimum and maximum, and each group is appended to the set list as a
 * generated set.
 */
#include "show/programme/programme.h"

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

#include "platform/files.h"
#include "korvelle/sharedfunctions.h"
#include "show/choreography/background_switch.h"
#include "show/choreography/element.h"
#include "show/choreography/image_set.h"
#include "show/base/log.h"
#include "show/pictures/picture_files.h"
#include "show/programme/programme_plan.h"
#include "show/base/state.h"

namespace korvelle {

namespace {

bool InSetList(const ShowState& show, const std::string& name) {
    return std::any_of(show.program.SetList.begin(), show.program.SetList.end(),
                       [&](const auto& set) { return set && set->name == name; });
}

// The next-set names of a set, in order, from its U+0000-separated field.
std::vector<std::string> NextSetNames(const TImageSet& set) {
    // A field of "a", U+0000, "b" gives a and b. An empty field gives one empty name and a
    // trailing separator a trailing empty name; the caller skips empty names.
    std::vector<std::string> names;
    std::string::size_type from = 0;
    for (;;) {
        const auto end = set.nextSet.find('\0', from);
        names.push_back(set.nextSet.substr(from, end - from));
        if (end == std::string::npos) return names;
        from = end + 1;
    }
}

void LoadTargetSetsOnce(ShowState& show, const TImageSet& set, std::set<std::string>& tried) {
    for (const std::string& name : NextSetNames(set)) {
        // A name is skipped when it is empty, already in the set list, or already tried in this
        // run. The tried set stops sets that name each other from loading without end, even when a
        // load does not put its set in the list.
        if (name.empty() || InSetList(show, name) || !tried.insert(name).second) continue;
        const auto added = std::make_shared<TImageSet>();
        // The set is read from Sets/<name>.set with the set list passed to Init. Its own next sets
        // are then followed before the next name here.
        added->Init(show, "Sets/" + name + ".set", &show.program.SetList);
        logString(show, "Added Set: " + added->name);
        LoadTargetSetsOnce(show, *added, tried);
    }
}

// The paths are copied into the engine's list type so RandomizeList can shuffle them with the
// host's random numbers, then copied back.
std::vector<std::string> Shuffled(ShowState& show, const std::vector<std::string>& paths) {
    platform::TList<std::string> list;
    for (const std::string& path : paths) list.AddLast(std::make_shared<std::string>(path));
    RandomizeList(&list, [&](int lo, int hi) { return show.host.Rand(lo, hi); });
    std::vector<std::string> shuffled;
    for (const auto& path : list) shuffled.push_back(*path);
    return shuffled;
}

std::shared_ptr<TImageSet> GeneratedSet(ShowState& show, const GeneratedSetPlan& plan, std::int32_t shape,
                                        std::int32_t seconds) {
    auto set = std::make_shared<TImageSet>();
    // Each path is followed by U+0000, the last one included.
    for (const std::string& path : plan.paths) set->picturePath += path + '\0';
    set->ShapesQue.AddLast(intobject::NewValue(shape));
    set->viewMode = shape;
    // Seconds become milliseconds in 64 bits, held between 0 and the int32 maximum: -3 gives 0,
    // and 3000000 gives 2147483647.
    set->viewDuration = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{seconds} * 1000, 0, std::numeric_limits<std::int32_t>::max()));
    set->randomize = 1;
    set->generated = 1;
    // The count is taken before this set is appended, so sets appended one by one number on from
    // the list's size.
    set->name = plan.prefix + std::to_string(show.program.SetList.Count() + 1);
    return set;
}

}  // namespace

// A quarter of the VRAM scope less the reserved amount: a scope of 1024 with 100 reserved gives
// 156. It goes negative when the reservation exceeds the quarter.
std::int64_t TrimCap(const ShowState& show) { return show.settings.VRAMScope / 4 - show.settings.reservedVram; }

void EmptyToolSet(ShowState& show) {
    // The tool set is made when absent, then initialised with an empty path and no set list.
    if (!show.program.ToolSet) show.program.ToolSet = std::make_shared<TImageSet>();
    show.program.ToolSet->Init(show, "", nullptr);
}

void GenerateSetsFromPath(ShowState& show, const std::string& folder, std::int32_t shape, std::int32_t seconds) {
    logString(show, "Creating sets from " + folder);
    EmptyToolSet(show);
    // Recursive from depth 0, with a deadline of 0 so the scan's default applies.
    const auto found = GetPictureFileList(show, folder, 1, 0, 0);
    const auto paths = Shuffled(show, found ? *found : PictureFileList{});
    // A shape outside the table is clamped to its nearest end before it indexes ShapeMin and
    // ShapeMax.
    const auto index = static_cast<std::size_t>(std::clamp(shape, 0, kShapeCount - 1));
    const auto plans = DealGeneratedSets(paths, show.ShapeMin[index], show.ShapeMax[index],
                                         [&] { return EscapePressed(show.host); });
    for (const auto& plan : plans) show.program.SetList.AddLast(GeneratedSet(show, plan, shape, seconds));
    // The count covers the whole set list, sets that were there before this call included.
    logString(show, "Generated " + std::to_string(show.program.SetList.Count()) + " sets");
}

void LoadSets(ShowState& show) {
    // The sets' loads are steps of one run: the bar's fade-in goes on across them.
    const LoadingRun run(show);
    // Without a tool set there are no names to follow, and the run ends at once.
    if (show.program.ToolSet) LoadTargetSets(show, *show.program.ToolSet);
}

void LoadTargetSets(ShowState& show, TImageSet& set) {
    std::set<std::string> tried;
    LoadTargetSetsOnce(show, set, tried);
}

}  // namespace korvelle
