// Own picks: the user's predicted scores of a week on the score form, and the data
// code that stands for them.
#include "entry/entry.h"
#include "entry/score_form.h"
#include "season/numbers.h"
#include "shell/house_style.h"
#include "views/views.h"

namespace tp {

namespace {

// One bit per game row g = 1..rows (bit g - 1), set when the host was picked: a tie,
// an untouched game and a row the week does not use all count as host picks.
int data_code(const ScoreTable& typed_scores, int rows) {
  int code = 0;
  for (int g = 0; g < rows; ++g) {
    if (!(typed_scores[g + 1][kVisitorSide] > typed_scores[g + 1][kHostSide])) code += 1 << g;
  }
  return code;
}

void show_data_code(Ui& ui, int week, const ScoreTable& typed_scores, int rows) {
  Screen& screen = ui.screen;
  normal_colour(ui);
  screen.print_at(6, 60, "YOUR DATA CODE IS:");
  screen.print_at(8, 66,
                  plain_number(week) + "-" + plain_number(data_code(typed_scores, rows)));
  normal_colour(ui);
  screen.locate(24, 1);
  press_any_key_line(ui);
}

}  // namespace

void own_picks(Program& program) {
  float& current_week = program.session.current_week;
  week_list(program, program.season);
  const float regular_weeks = static_cast<float>(program.season.league.regular_weeks);
  PromptAnswer answer =
      week_number_prompt(program, {" Make Your Own Predictions ", regular_weeks, regular_weeks, OutOfRange::Answer});
  current_week = answer.value;
  if (answer.next != Prompt::Answer) return;
  if (current_week < 1 || current_week > regular_weeks) return;

  FormResult picks = run_score_form(program, current_week, FormMode::Picks);
  if (picks.exit != FormExit::Done) return;
  show_data_code(program, round_half_even(current_week), picks.typed_scores, form_game_rows(program.season.league));
}

}  // namespace tp
