#include "shell/startup.h"

#include <string>

#include "console/colour_roles.h"
#include "season/season_file.h"
#include "shell/house_style.h"
#include "shell/keyboard.h"

namespace tp {

void title_screen(Ui& ui) {
  Screen& screen = ui.screen;
  // The title keeps the terminal's own black; only the cells written here are blue.
  screen.set_role(Role::Console);
  screen.clear();
  normal_colour(ui);
  screen.set_border(kCyan);
  separator_bar(ui);
  screen.locate(3, 1);
  centered_line(ui, "T A L L Y P I C K  1.0");
  screen.locate(22, 1);
  press_any_key_footer(ui, 1);
}

void start_up(Program& program) {
  Session& session = program.session;
  session.menu_choice = 1;
  program.season = load_season(program.folder);
  session.header_text = header_text(program.season.league.year);
  session.current_week = program.season.last_week;
  program.screen.clear();
}

bool exit_prompt(Ui& ui) {
  Screen& screen = ui.screen;
  screen.print_at(1, 34, "EXIT? (Y/N)");
  Key answer = wait_any_key(ui);
  if (answer == "Y" || answer == "y") {
    screen.clear();
    screen.print(farewell_text());
    ui.backend.show(screen);
    return true;
  }
  screen.print_at(1, 34, std::string(13, ' '));
  // Without the blanks of " MAIN MENU " the title comes back one column left of
  // where the menu drew it; that is how the menu has always looked after a "no".
  screen_title(ui, "MAIN MENU");
  return false;
}

std::string farewell_text() {
  return "\n Thanks for trying out this program.\n Good luck against the computer!\n";
}

}  // namespace tp
