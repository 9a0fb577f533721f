#include "show/choreography/flyby.h"

#include "platform/clock.h"
#include "show/choreography/element.h"
#include "show/choreography/image_set.h"
#include "show/base/state.h"

namespace korvelle {

int ResetFlyByTime(ShowState& show) {
    show.choreography.flyByTime = platform::TimeAfter(show.host.MilliSecs(), show.host.Rand(120, 240) * 1000);
    return 0;
}

int StartFlyBy(ShowState& show) {
    if (!show.program.ToolSet) return 0;
    if (auto first = show.program.ToolSet->sprites.First()) first->MakeActiveFlyBy();
    return 0;
}

int TElement::MakeActiveFlyBy() {
    changeTime = 0;  // a wait left from admission or an earlier flight is dropped
    if (sprite) {
        sprite->EntityOrder(-1);
        sprite->EntityPickMode(0, 1);
    }
    show_.choreography.ActiveFlyBy = shared_from_this();
    // To the back of the queue, so the next fly-by takes the next picture.
    if (show_.program.ToolSet) {
        auto& queue = show_.program.ToolSet->sprites;
        for (auto link = queue.begin(); link != queue.end(); ++link) {
            if (link->get() != this) continue;
            queue.Remove(link);
            break;
        }
        queue.AddLast(shared_from_this());
    }
    specialState = kFlyByEntering;
    NewDestination(kResetStep);
    return 0;
}

}  // namespace korvelle
