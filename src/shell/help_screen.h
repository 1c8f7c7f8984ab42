#pragma once
#include "shell/program.h"

namespace tp {
// The help screen; any key leaves it.
void help_screen(Ui& ui);
}  // namespace tp
