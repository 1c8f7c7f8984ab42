/*
 * Puts up a heading and closes the week, whose callback prints each team's number in the same
 * place and shows the screen at once.
 */
#include "entry/strength_update.h"

#include "engine/week_closing.h"
#include "season/numbers.h"
#include "shell/house_style.h"

namespace tp {

void strength_update(Program& program) {
  Screen& screen = program.screen;
  new_page(program);
  screen.print_at(4, 1, " UPDATING STRENGTHS...");
  program.backend.show(screen);
  close_entered_week(program.season, program.folder, [&](int team) {
    screen.print_at(5, 8, free_number(team));
    program.backend.show(screen);
  });
}

}  // namespace tp
