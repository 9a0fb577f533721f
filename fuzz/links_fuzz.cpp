// Any bytes as a picture folder's "links.kvr": the reader forms pairs from whatever lines
// it finds, and every link it made can be looked up and edited again.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "korvelle/sharedfunctions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    korvelle::TPictureLinkList links;
    links.LoadLinksBytes(std::vector<std::uint8_t>(data, data + size));
    if (links.Count() > size / 2 + 1) __builtin_trap();  // each pair takes at least one byte
    if (const auto first = links.First()) {
        const auto parent = first->parent;
        if (links.GetChildName(parent) != first->child) __builtin_trap();
        links.SetChildName(parent, "");
        links.SetChildName(parent, "x");
    }
    return 0;
}
