// Reads arbitrary bytes as "Settings.txt" and applies them to a fresh show state, as a
// show start does. Whatever a user writes there, the figures that come out are ones the
// show can use.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "show/base/settings.h"
#include "show/base/state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const korvelle::SettingsFile settings = korvelle::ParseSettings({data, data + size});
    korvelle::ScriptedHost host;
    korvelle::ShowState show(host);
    const korvelle::DisplayChoice choice = korvelle::ApplySettings(show, settings);
    if (show.settings.textureQuality < 0 || show.settings.textureQuality > 30) std::abort();
    if (choice.width < 0 || choice.height < 0 || choice.rate < 0) std::abort();
    if (show.settings.MemAllocLimit <= 0) std::abort();
    return 0;
}
