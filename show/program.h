#pragma once
// The program's run: its start-up steps, the hand-over to the direct show or the
// launcher, and the closing steps of the direct show. The process shell (main.cpp) makes
// the platform and the engine ready and the program's folder the working folder first.

namespace korvelle {

struct ShowState;

inline constexpr char kRevisionLine[] = "Rev Num: 6";
inline constexpr char kSetsFolder[] = "Sets";

// Runs once per state: a second call returns 0 at once and does nothing.
int KorvelleMain(ShowState& show);

// Loads the three progress-bar images from the resources compiled into the program.
void LoadProgressBarImages(ShowState& show);

}  // namespace korvelle
