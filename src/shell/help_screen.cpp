#include "shell/help_screen.h"

namespace tp {
void help_screen(Program&) {}
}  // namespace tp
