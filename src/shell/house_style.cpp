#include "shell/house_style.h"

#include <string>

#include "season/numbers.h"
#include "shell/keyboard.h"

namespace tp {

std::string header_text() {
  return "     TALLYPICK 1.0" + std::string(46, ' ') + std::string(SEASON) + " SEASON\n" + " " +
         std::string(78, kShade);
}

void normal_colour(Program& program) { program.screen.set_colour(kBrightWhite, kBlue); }

void new_page(Program& program) {
  normal_colour(program);
  program.screen.clear();
  program.screen.print(program.session.HEADERTEXT);
  program.screen.newline();
}

void separator_bar(Program& program) {
  normal_colour(program);
  program.screen.print(" " + std::string(78, kShade));
  program.screen.newline();
}

void screen_title(Program& program) {
  const std::string& title = program.session.VIEWTITLE;
  int col = whole((80.0f - static_cast<float>(title.size())) / 2.0f - 1.0f);
  program.screen.print_at(1, col, title);
}

void centered_line(Program& program) {
  const std::string& text = program.session.CENTERTEXT;
  int col = whole(39.0f - static_cast<float>(text.size()) / 2.0f);
  program.screen.locate(program.screen.row(), col);
  program.screen.print(text);
}

void centered_line(Program& program, std::string_view text) {
  program.session.CENTERTEXT = std::string(text);
  centered_line(program);
}

void press_any_key_line(Program& program) {
  program.screen.locate(program.screen.row(), 25);
  program.screen.print(" PRESS ANY KEY TO CONTINUE...");
  wait_any_key(program);
}

namespace {
void footer_bar(Program& program) {
  separator_bar(program);
  if (program.session.FOOTERGAP == 1) program.screen.newline();
}
}  // namespace

void press_any_key_footer(Program& program) {
  footer_bar(program);
  press_any_key_line(program);
}

Key arrow_key_footer(Program& program) {
  footer_bar(program);
  int16_t choice = program.session.MENUCHOICE;
  bool weeks = choice == 1 || choice == 3 || choice == 7;
  Screen& screen = program.screen;
  screen.locate(screen.row(), 24);
  screen.print(std::string("USE THE ARROW KEYS TO CHANGE ") + (weeks ? "WEEKS" : "TEAMS"));
  screen.newline();
  screen.locate(screen.row(), 30);
  screen.print("ANY OTHER KEY TO QUIT");
  return wait_any_key(program);
}

Prompt week_number_prompt(Program& program) {
  Session& session = program.session;
  Screen& screen = program.screen;
  separator_bar(program);
  screen_title(program);
  screen.print_at(18, 18, "Press ENTER to return to the MAIN MENU, or");
  screen.print_at(19, 25, "ENTER THE WEEK NUMBER (1-" + plain_number(session.PROMPTMAX) + ") ");
  session.CURWEEK = typed_value(read_typed_line(program));

  bool restarts_on_range = session.MENUCHOICE == 1 || session.MENUCHOICE == 3 || session.MENUCHOICE == 7;
  if ((session.CURWEEK < 0 || session.CURWEEK > REGWEEKS) && restarts_on_range) return Prompt::StartOver;
  if (session.CURWEEK > session.PROMPTMAX && session.MENUCHOICE == 3) {
    screen.set_colour(kLightRed, kBlue);
    screen.newline();
    centered_line(program, "SORRY, SCORES HAVE ONLY BEEN ENTERED THRU WEEK" + joined_number(program.season.LASTWEEK));
    screen.newline();
    normal_colour(program);
    screen.newline();
    press_any_key_line(program);
  }
  if (session.CURWEEK == 0) return Prompt::MainMenu;
  return Prompt::Answer;
}

Prompt team_number_prompt(Program& program) {
  Session& session = program.session;
  Screen& screen = program.screen;
  screen.newline();
  separator_bar(program);
  screen.newline();
  screen.print_at(15, 19, "Press ENTER to return to the MAIN MENU, or");
  screen.print_at(16, 26, "ENTER THE TEAM NUMBER (1-28) ");
  session.CURTEAM = typed_value(read_typed_line(program));

  bool restarts_on_range = session.MENUCHOICE == 4 || session.MENUCHOICE == 2 || session.MENUCHOICE == 8;
  if ((session.CURTEAM < 0 || session.CURTEAM > kTeams) && restarts_on_range) return Prompt::StartOver;
  if (session.CURTEAM == 0) return Prompt::MainMenu;
  return Prompt::Answer;
}

}  // namespace tp
