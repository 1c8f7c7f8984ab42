#pragma once
// The score form: one row per game of CURWEEK with a visitor and a host score box,
// filled from the keyboard. Score mode types a week's results; picks mode (MENUCHOICE
// 10) the user's own predicted scores. The typed values are left in SC.
#include "shell/program.h"

namespace tp {

// How the user left the form.
enum class FormExit {
  Store,  // Alt-S in score mode: the typed scores are to be stored
  Quit,   // Alt-Q (in picks mode MENUCHOICE is then 9 again)
  Done,   // Alt-D in picks mode: PICKSDONE is 1
};

// Loads the form image, lists the week's games (game slots in SCORES(t, 0)) and runs
// the key loop until Alt-S, Alt-Q or Alt-D. Throws FatalError when the image fails.
FormExit run_score_form(Program& program);

// Puts each team's typed points into SCORES(t, week) through its game slot; a team
// without a game gets SC(0, 1), which is 0.
void store_typed_scores(Program& program, int week);

}  // namespace tp
