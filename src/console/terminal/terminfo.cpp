/*
 * Asks the terminal's description whether a full screen is possible, throwing TerminalUnusable if
 * not, and frees the description again.
 */
#include "console/terminal/terminfo.h"

// Before curses, whose macros would clash with the screen model's names.
#include "console/terminal/terminal_backend.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>

namespace tp {

void check_terminal_type() {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    throw TerminalUnusable("TERM is not set, so the type of this terminal is unknown");
  }
  int status = 0;
  // With a status pointer given, setupterm returns an error instead of printing a message and
  // ending the program.
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) {
    if (status == -1) throw TerminalUnusable("no terminal descriptions (terminfo) were found");
    throw TerminalUnusable(std::string("the terminal type \"") + term +
                           "\" is unknown or cannot show a full screen");
  }
  const char* cup = tigetstr("cup");
  // tigetstr answers null for a missing capability and (char*)-1 for a name that is no string
  // capability.
  bool addressable = cup != nullptr && cup != reinterpret_cast<const char*>(-1);
  del_curterm(cur_term);
  if (!addressable) {
    throw TerminalUnusable(std::string("the terminal type \"") + term +
                           "\" cannot place the cursor, so it cannot show a full screen");
  }
}

}  // namespace tp
