#pragma once
// Fatal errors: a read past the end of a stream, a display mode that cannot be set, a bad
// model header. They unwind to main, which prints the message on standard error and
// exits with status -1; tests catch them.

#include <stdexcept>
#include <string>

namespace platform {

class FatalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void Fatal(const std::string& message) { throw FatalError(message); }

// Runs a program body; a FatalError ends it with its message on standard error and -1.
int RunGuarded(int (*body)(int, char**), int argc, char** argv);

}  // namespace platform
