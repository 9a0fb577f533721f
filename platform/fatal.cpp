/*
 * Runs the program body, turning an escaping FatalError into its message on standard error and -1.
 */
#include "platform/fatal.h"

#include <cstdio>

namespace platform {

int RunGuarded(int (*body)(int, char**), int argc, char** argv) {
    try {
        return body(argc, argv);
    } catch (const FatalError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return -1;
    }
}

}  // namespace platform
