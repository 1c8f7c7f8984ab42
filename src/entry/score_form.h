#pragma once
// The score form: one row per game of a week with a visitor and a host score box,
// filled from the keyboard. Score mode types a week's results; picks mode the
// user's own predicted scores.
#include <vector>

#include "engine/week_closing.h"
#include "season/form_image.h"
#include "season/games.h"
#include "shell/program.h"

namespace tp {

enum class FormMode { Scores, Picks };

// How the user left the form.
enum class FormExit {
  Store,  // Alt-S in score mode: the typed scores are to be stored
  Quit,   // Alt-Q
  Done,   // Alt-D in picks mode: the picks are complete
};

// The most rows of a form: the most games of a week. The league's rows, and the image
// they stand on, are form_game_rows and form_image_of (season/form_image.h); the own
// picks' data code has a bit for each row.
constexpr int kMostFormGames = kMostWeekGames;

struct FormResult {
  FormExit exit;
  ScoreTable typed_scores;
  std::vector<Game> games;  // the week's games, game g on row g of the form (games_of_week)
};

// Loads the form image, lists the games of week current_week (rounded) and runs the key
// loop until Alt-S, Alt-Q or Alt-D. The season is only read.
// In score mode Alt-R fills the boxes with the week's real scores from the folder's
// results.csv, if it has one; a damaged results.csv throws FatalError.
// Throws FatalError when the image fails. A week outside the season is never opened.
FormResult run_score_form(Program& program, float current_week, FormMode mode);

}  // namespace tp
