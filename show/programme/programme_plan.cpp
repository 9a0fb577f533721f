/*
 * Planning steps that touch no show objects: dealing picture paths into generated sets, and
 * placing menus on a grid. Callers apply the results.
 */
#include "show/programme/programme_plan.h"

namespace korvelle {

std::vector<GeneratedSetPlan> DealGeneratedSets(const std::vector<std::string>& paths, int shapeMin, int shapeMax,
                                                const std::function<bool()>& stop) {
    std::vector<GeneratedSetPlan> sets;
    GeneratedSetPlan current{{}, kLastSetPrefix};
    for (const std::string& path : paths) {
        if (shapeMax != 0 && static_cast<int>(current.paths.size()) >= shapeMax) {
            // A set closes only when another picture arrives. With shapeMax 2 and paths a to e,
            // [a,b] and [c,d] close as full sets and [e] stays as the last.
            sets.push_back({std::move(current.paths), kFullSetPrefix});
            // A moved-from vector has unspecified contents, so it is cleared before it is reused.
            current.paths.clear();
        }
        current.paths.push_back(path);
        if (stop && stop()) break;
    }
    // With no paths, an empty last set is still kept when shapeMin is 0 or less.
    if (static_cast<int>(current.paths.size()) >= shapeMin) sets.push_back(std::move(current));
    return sets;
}

std::vector<MenuPlace> LayoutMenuGrid(std::size_t menus) {
    std::vector<MenuPlace> places;
    int row = 1;
    float columnOffset = 0;
    for (std::size_t menu = 0; menu < menus; ++menu) {
        if (!(11.25f - kMenuRowStep * static_cast<float>(row) > -11.25f)) {
            columnOffset += kMenuColumnStep;
            row = 0;
        }
        places.push_back({columnOffset, 11.25f - kMenuRowStep * static_cast<float>(row)});
        ++row;
    }
    return places;
}

int MenuGridColumns(std::size_t menus) {
    const auto places = LayoutMenuGrid(menus);
    return places.empty() ? 1 : static_cast<int>(places.back().columnOffset / kMenuColumnStep) + 1;
}

}  // namespace korvelle
