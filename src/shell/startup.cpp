#include "shell/startup.h"

#include <string>

#include "season/season_file.h"
#include "shell/house_style.h"
#include "shell/keyboard.h"

namespace tp {

void title_screen(Program& program) {
  Screen& screen = program.screen;
  // The title keeps the terminal's own black; only the cells written here are blue.
  screen.set_colour(kLightGrey, kBlack);
  screen.clear();
  normal_colour(program);
  screen.set_border(kCyan);
  separator_bar(program);
  screen.locate(3, 1);
  centered_line(program, "T A L L Y P I C K  1.0");
  program.session.FOOTERGAP = 1;
  screen.locate(22, 1);
  press_any_key_footer(program);
}

void start_up(Program& program) {
  Session& session = program.session;
  session.MENUCHOICE = 1;
  session.HEADERTEXT = header_text();
  program.season = load_season(program.folder);
  session.CURWEEK = program.season.LASTWEEK;
  program.screen.clear();
}

bool exit_prompt(Program& program) {
  Screen& screen = program.screen;
  screen.print_at(1, 34, "EXIT? (Y/N)");
  // The answer is held apart: KEYIN keeps the Esc that opened the prompt.
  Key saved = program.session.KEYIN;
  Key answer = wait_any_key(program);
  program.session.KEYIN = saved;
  if (answer == "Y" || answer == "y") {
    screen.clear();
    screen.print(farewell_text());
    program.backend.show(screen);
    return true;
  }
  screen.print_at(1, 34, std::string(13, ' '));
  program.session.VIEWTITLE = "MAIN MENU";
  screen_title(program);
  return false;
}

std::string farewell_text() {
  return "\n Thanks for trying out this program.\n Good luck against the computer!\n";
}

}  // namespace tp
