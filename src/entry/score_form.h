#pragma once
// The score form: one row per game of a week with a visitor and a host score box,
// filled from the keyboard. Score mode types a week's results; picks mode the
// user's own predicted scores.
#include <array>

#include "shell/program.h"

namespace tp {

enum class FormMode { Scores, Picks };

// How the user left the form.
enum class FormExit {
  Store,  // Alt-S in score mode: the typed scores are to be stored
  Quit,   // Alt-Q
  Done,   // Alt-D in picks mode: the picks are complete
};

// The typed values: games 1 to 14 by side (1 visitor, 2 host); game 0 is what a
// team without a game is given, always 0.
using EntryTable = std::array<std::array<float, 3>, 15>;

struct FormResult {
  FormExit exit;
  EntryTable SC;
};

// Loads the form image, lists the games of week CURWEEK (rounded; each team's game
// slot goes into SCORES(t, 0)) and runs the key loop until Alt-S, Alt-Q or Alt-D.
// Throws FatalError when the image fails.
FormResult run_score_form(Program& program, float CURWEEK, FormMode mode);

// Puts each team's typed points into SCORES(t, week) through its game slot; a team
// without a game gets SC(0, 1), which is 0.
void store_typed_scores(Season& season, int week, const EntryTable& SC);

}  // namespace tp
