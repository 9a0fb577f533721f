// Reading a set file from any bytes: the six lines, the list splitting, the numbers and
// the text conversion must hold for whatever a user's editor saved.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "show/base/set_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const korvelle::SetFile set = korvelle::ParseSetFile({data, data + size}, "fuzz");
    for (const std::string* list : {&set.picturePath, &set.backgroundPath, &set.nextSet})
        (void)korvelle::SplitEntries(*list);
    return 0;
}
