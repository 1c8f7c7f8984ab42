#include "shell/main_menu.h"

#include "shell/keyboard.h"

namespace tp {
// Placeholder until the menu lands: Esc leaves.
MenuPick main_menu(Program& program) {
  for (;;) {
    if (!read_menu_key(program)) return {MenuAction::Exit};
  }
}
}  // namespace tp
