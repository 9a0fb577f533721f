#pragma once
// Which background is on show. While a set is on show its own backgrounds take turns;
// while it leaves, the tools set's transition backgrounds do. The fading, the hold and
// the membership of BGActive belong to the backgrounds themselves (setup/background).

namespace korvelle {

struct ShowState;

// Sends every background of BGActive fading out, from wherever it is. Answers 0.
int FadeActiveBGs(ShowState& show);

// Brings in the background of choice, the first of the set on show's backgrounds (phase
// 0) or of the tools set's (phase 1), unless it is already in BGActive; with none to
// bring in, every background fades out. Answers 0.
int AdvanceBG(ShowState& show);

}  // namespace korvelle
