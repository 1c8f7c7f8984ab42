#pragma once
// Entering weeks from their real results: each week's results as the score form
// would have them typed in, then stored and closed as storing the form does.
#include <filesystem>
#include <vector>

#include "engine/week_closing.h"
#include "season/facts.h"
#include "season/games.h"

namespace tp {

// The boxes of week `week`'s form filled with the week's real final scores: game g
// of the table is games[g - 1], the week's games as the form lists them (one row per
// game, in the order of the lower team number). Throws FatalError naming `file` when
// a game of the week has no result, or a score does not fit a box.
ScoreTable typed_results(const Season& season, int week, const std::vector<Game>& games,
                         const std::vector<Result>& results, const std::filesystem::path& file);

// Enters weeks last_week + 1 to `through_week` from their real results, each closed as
// storing the form closes it; the season file in `folder` is saved after each week.
void enter_real_weeks(Season& season, const std::filesystem::path& folder, int through_week,
                      const std::vector<Result>& results, const std::filesystem::path& file);

}  // namespace tp
