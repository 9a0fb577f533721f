// The process shell: the platform and the engine up, the program's own folder as the
// working folder, then the program's run on the desktop's clock, input and display.

#include "platform/fatal.h"
#include "platform/files.h"
#include "platform/system.h"
#include "prismatek/prismatek.h"
#include "show/base/host.h"
#include "show/program.h"
#include "show/base/state.h"

namespace {

int Run(int, char**) {
    // The show finds its settings, sets, pictures and log folder beside the program.
    const std::string folder = platform::ExecutableFolder();
    if (!folder.empty()) platform::ChangeDir(folder);
    prismatek::StartEngine();
    korvelle::RealHost host;
    korvelle::ShowState show(host);
    return korvelle::KorvelleMain(show);
}

}  // namespace

int main(int argc, char** argv) { return platform::RunGuarded(Run, argc, argv); }
