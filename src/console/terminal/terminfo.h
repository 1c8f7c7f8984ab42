#pragma once
// Questions to the terminal's description, asked before curses takes over.
#include <string>

namespace tp {

// Throws TerminalUnusable when TERM is unset, has no description, or names a
// terminal that cannot place the cursor.
void check_terminal_type();

}  // namespace tp
