#pragma once
// The score form: one row per game of a week with a visitor and a host score box,
// filled from the keyboard. Score mode types a week's results; picks mode the
// user's own predicted scores.
#include <array>
#include <string_view>
#include <vector>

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

// The most games a week of the largest league has, and so the most rows of a form.
constexpr int kMostFormGames = kMostTeams / 2;

// The typed values: games 1 to 16 by side (1 visitor, 2 host); game 0 is what a
// team without a game is given, always 0.
using EntryTable = std::array<std::array<float, 3>, kMostFormGames + 1>;

// The game rows a week of the league can fill: half its teams, rounded down (14 for
// 1992's 28). The own picks' data code has a bit for each.
int form_game_rows(const League& league);
// The form image the league's weeks fit on, read from the season folder:
// SCORES.BSV with 14 game rows, or SCORES16.BSV with 16 for a league of 30 to 32 teams.
std::string_view form_image_file(const League& league);

struct FormResult {
  FormExit exit;
  EntryTable typed_scores;
  std::vector<Game> games;  // the week's games, game g on row g of the form (games_of_week)
};

// Loads the form image, lists the games of week current_week (rounded) and runs the key
// loop until Alt-S, Alt-Q or Alt-D. The season is only read.
// In score mode Alt-R fills the boxes with the week's real scores from the folder's
// results.csv, if it has one; a damaged results.csv throws FatalError.
// Throws FatalError when the image fails. A week outside the season is never opened.
FormResult run_score_form(Program& program, float current_week, FormMode mode);

// Puts each team's typed points into points(t, week): the visitor of games[g - 1] takes
// typed_scores(g, 1), its host typed_scores(g, 2); a team in none of the games gets
// typed_scores(0, 1), which is 0.
void store_typed_scores(Season& season, int week, const std::vector<Game>& games, const EntryTable& typed_scores);

}  // namespace tp
