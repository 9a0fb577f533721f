/*
 * Both read ActiveImageSet alone; the pointer is into that set's own sprites list.
 */
#include "show/choreography/show_list.h"

#include "show/choreography/image_set.h"

namespace korvelle {

const platform::TList<TElement>* ShowSprites(const ShowState& show) {
    return show.sets.ActiveImageSet ? &show.sets.ActiveImageSet->sprites : nullptr;
}

int ShowCount(const ShowState& show) {
    const auto* list = ShowSprites(show);
    return list ? static_cast<int>(list->Count()) : 0;
}

}  // namespace korvelle
