#include "entry/entry.h"
#include "entry/score_form.h"
#include "season/numbers.h"
#include "shell/house_style.h"
#include "views/views.h"

namespace tp {

namespace {

// One bit per game g = 1..14 (bit g - 1), set when the host was picked: a tie, an
// untouched game and a row the week does not use all count as host picks.
int data_code(const Session& session) {
  int code = 0;
  for (int g = 0; g < 14; ++g) {
    if (!(session.SC[g + 1][1] > session.SC[g + 1][2])) code += 1 << g;
  }
  return code;
}

void show_data_code(Program& program, int week) {
  Screen& screen = program.screen;
  normal_colour(program);
  screen.print_at(6, 60, "YOUR DATA CODE IS:");
  screen.print_at(8, 66, plain_number(static_cast<float>(week)) + "-" +
                             plain_number(static_cast<float>(data_code(program.session))));
  normal_colour(program);
  screen.locate(24, 1);
  press_any_key_line(program);
}

}  // namespace

void own_picks(Program& program) {
  Session& session = program.session;
  week_list(program);
  session.PROMPTMAX = REGWEEKS;
  session.VIEWTITLE = " Make Your Own Predictions ";
  if (week_number_prompt(program) != Prompt::Answer) return;
  if (session.CURWEEK < 1 || session.CURWEEK > REGWEEKS) return;

  session.MENUCHOICE = 10;
  session.PICKSDONE = 0;
  run_score_form(program);
  session.MENUCHOICE = 9;
  if (session.PICKSDONE != 1) return;
  show_data_code(program, whole(session.CURWEEK));
}

}  // namespace tp
