#pragma once
// The launcher's toolkit on the desktop, made with FLTK.

#include <memory>

#include "show/loop/launcher_toolkit.h"

namespace korvelle {

std::unique_ptr<LauncherToolkit> MakeFltkToolkit();

}  // namespace korvelle
