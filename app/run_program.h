#pragma once
// The program from start to end: start-up, the main menu and the screens it
// dispatches to. Above every other layer, as the one place that knows them all.
#include "shell/program.h"

namespace tp {

// Start-up, the main menu loop and every screen, until the user leaves. Throws
// FatalError when a file fails (the caller restores the terminal and reports it).
void run_program(Program& program);

}  // namespace tp
