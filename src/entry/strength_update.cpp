#include "entry/strength_update.h"

#include "engine/engine.h"
#include "season/numbers.h"
#include "season/season_file.h"
#include "shell/house_style.h"

namespace tp {

void close_entered_week(Season& season, const std::filesystem::path& folder,
                        const std::function<void(int team)>& progress) {
  const int W = round_half_even(season.last_week) + 1;
  if (W < 1 || W > season.league.weeks()) return;  // the season has no such week
  season.rating = updated_ratings(season, W, progress);
  season.last_week = static_cast<float>(W);
  save_season(season, folder);
}

void close_week(Season& season, const std::filesystem::path& folder, const std::vector<Game>& games,
                const EntryTable& typed_scores) {
  store_typed_scores(season, round_half_even(season.last_week) + 1, games, typed_scores);
  close_entered_week(season, folder);
}

void strength_update(Program& program) {
  Screen& screen = program.screen;
  new_page(program);
  screen.print_at(4, 1, " UPDATING STRENGTHS...");
  program.backend.show(screen);
  close_entered_week(program.season, program.folder, [&](int team) {
    screen.print_at(5, 8, free_number(static_cast<float>(team)));
    program.backend.show(screen);
  });
}

}  // namespace tp
