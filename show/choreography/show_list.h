#pragma once
// The pictures of the set on show, which every formation counts and walks. With no set on
// show there are none: the count is 0 and the list is Null.

#include "platform/list.h"
#include "show/base/state.h"

namespace korvelle {

const platform::TList<TElement>* ShowSprites(const ShowState& show);
int ShowCount(const ShowState& show);

}  // namespace korvelle
