#include "entry/strength_update.h"

#include "engine/engine.h"
#include "season/numbers.h"
#include "season/season_file.h"
#include "shell/house_style.h"

namespace tp {

void strength_update(Program& program) {
  Season& season = program.season;
  Screen& screen = program.screen;
  new_page(program);
  screen.print_at(4, 1, " UPDATING STRENGTHS...");
  program.backend.show(screen);

  const int W = whole(season.LASTWEEK) + 1;
  if (W < 1 || W > season.league.weeks()) return;  // the season has no such week
  season.RATING = updated_ratings(season, W, [&](int team) {
    screen.print_at(5, 8, free_number(static_cast<float>(team)));
    program.backend.show(screen);
  });
  season.LASTWEEK = static_cast<float>(W);
  save_season(season, program.folder);
}

}  // namespace tp
