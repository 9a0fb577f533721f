#pragma once
// The program's place on the desktop: its title, the folder that holds it, the user's
// home folder and the console.

#include <string>

namespace platform {

// The title of the program's windows and notices.
void SetAppTitle(const std::string& title);
const std::string& AppTitle();

// The folder that holds the running program; empty when the system cannot tell.
std::string ExecutableFolder();

// From here on SIGTERM (a desktop session logging out), SIGHUP (its terminal gone) and
// SIGINT (Ctrl+C) no longer end the process at once: each is noted for the program to end
// in its own way, which it learns from EndRequested. A second such signal ends the
// process as before, for a program that no longer looks.
void CatchEndSignals();
// Whether one of those signals has come.
bool EndRequested();

// The cores this thread may run on: its CPU set (narrowed by taskset, a container or a
// scheduler), not every core the machine has. At least 1.
int UsableCores();

// One line on standard output, flushed at once so it interleaves with the log file.
void Print(const std::string& line);

}  // namespace platform
