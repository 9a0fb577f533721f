#include "show/programme/programme.h"

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

#include "platform/files.h"
#include "platform/keycodes.h"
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

bool EscapePressed(ShowState& state) { return state.host.Input().KeyHit(platform::key::Escape) > 0; }

bool InSetList(const ShowState& state, const std::string& name) {
    return std::any_of(state.SetList.begin(), state.SetList.end(),
                       [&](const auto& set) { return set && set->name == name; });
}

// The next-set names of a set, in order, from its U+0000-separated field.
std::vector<std::string> NextSetNames(const TImageSet& set) {
    std::vector<std::string> names;
    std::string::size_type from = 0;
    for (;;) {
        const auto end = set.nextSet.find('\0', from);
        names.push_back(set.nextSet.substr(from, end - from));
        if (end == std::string::npos) return names;
        from = end + 1;
    }
}

void LoadTargetSetsOnce(ShowState& state, const TImageSet& set, std::set<std::string>& tried) {
    for (const std::string& name : NextSetNames(set)) {
        if (name.empty() || InSetList(state, name) || !tried.insert(name).second) continue;
        const auto added = std::make_shared<TImageSet>();
        added->Init(state, "Sets/" + name + ".set", &state.SetList);
        logString(state, "Added Set: " + added->name);
        LoadTargetSetsOnce(state, *added, tried);
    }
}

std::vector<std::string> Shuffled(ShowState& state, const std::vector<std::string>& paths) {
    platform::TList<std::string> list;
    for (const std::string& path : paths) list.AddLast(std::make_shared<std::string>(path));
    RandomizeList(&list, [&](int lo, int hi) { return state.host.Rand(lo, hi); });
    std::vector<std::string> shuffled;
    for (const auto& path : list) shuffled.push_back(*path);
    return shuffled;
}

std::shared_ptr<TImageSet> GeneratedSet(ShowState& state, const GeneratedSetPlan& plan, std::int32_t shape,
                                        std::int32_t seconds) {
    auto set = std::make_shared<TImageSet>();
    for (const std::string& path : plan.paths) set->picturePath += path + '\0';
    set->ShapesQue.AddLast(intobject::NewValue(shape));
    set->viewMode = shape;
    set->viewDuration = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{seconds} * 1000, 0, std::numeric_limits<std::int32_t>::max()));
    set->randomize = 1;
    set->generated = 1;
    set->name = plan.prefix + std::to_string(state.SetList.Count() + 1);
    return set;
}

}  // namespace

std::int64_t TrimCap(const ShowState& state) { return state.VRAMScope / 4 - state.reservedVram; }

void EmptyToolSet(ShowState& state) {
    if (!state.ToolSet) state.ToolSet = std::make_shared<TImageSet>();
    state.ToolSet->Init(state, "", nullptr);
}

void GenerateSetsFromPath(ShowState& state, const std::string& folder, std::int32_t shape, std::int32_t seconds) {
    logString(state, "Creating sets from " + folder);
    EmptyToolSet(state);
    const auto found = GetPictureFileList(state, folder, 1, 0, 0);
    const auto paths = Shuffled(state, found ? *found : PictureFileList{});
    const auto index = static_cast<std::size_t>(std::clamp(shape, 0, kShapeCount - 1));
    const auto plans = DealGeneratedSets(paths, state.ShapeMin[index], state.ShapeMax[index],
                                         [&] { return EscapePressed(state); });
    for (const auto& plan : plans) state.SetList.AddLast(GeneratedSet(state, plan, shape, seconds));
    logString(state, "Generated " + std::to_string(state.SetList.Count()) + " sets");
}

void LoadSets(ShowState& state) {
    // The sets' loads are steps of one run: the bar's fade-in goes on across them.
    const LoadingRun run(state);
    if (state.ToolSet) LoadTargetSets(state, *state.ToolSet);
}

void LoadTargetSets(ShowState& state, TImageSet& set) {
    std::set<std::string> tried;
    LoadTargetSetsOnce(state, set, tried);
}

}  // namespace korvelle
