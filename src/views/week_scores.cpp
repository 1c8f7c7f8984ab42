#include <array>
#include <string>

#include "season/numbers.h"
#include "shell/house_style.h"
#include "views/score_row.h"
#include "views/views.h"

namespace tp {

namespace {

constexpr int kFirstGameRow = 6;
// The empty row and the footer must still fit under the last game row.
constexpr int kLastGameRow = kRows - kFooterRows - 1;

// Each played game once, when the loop reaches the lower-numbered of its two teams.
void scores_page(Program& program) {
  const Season& season = program.season;
  Screen& screen = program.screen;
  int week = week_position(program.session.CURWEEK);
  new_page(program);
  week_title(program, 28, " SCORES FOR WEEK " + plain_number(static_cast<float>(week)) + " - ", week, " ");
  screen.print_at(4, 27, "    VISITOR           HOST");
  screen.print_at(5, 27, "---------------   --------------");

  bool has_results = week >= 1 && week <= last_entered_week(season);
  std::array<bool, kTeams + 1> listed{};
  int row = kFirstGameRow;
  for (int team = 1; team <= kTeams && has_results; ++team) {
    std::optional<Game> game = game_of(season, team, week);
    if (!game || listed[game->visitor] || listed[game->host]) continue;
    if (row <= kLastGameRow && score_row(program, row, *game, week)) ++row;
    listed[game->visitor] = true;
    listed[game->host] = true;
  }
  screen.locate(row + 1, 1);  // one empty row before the footer
}

// The week selection: true with CURWEEK set to an entered week, false for the main menu.
bool choose_week(Program& program) {
  Session& session = program.session;
  for (;;) {
    session.VIEWTITLE = " View A Week's Scores ";
    week_list(program);
    session.PROMPTMAX = program.season.LASTWEEK;
    Prompt answer = week_number_prompt(program);
    if (answer == Prompt::MainMenu) return false;
    if (answer == Prompt::StartOver) continue;
    if (session.CURWEEK < 1 || session.CURWEEK > program.season.LASTWEEK) continue;
    return true;
  }
}

}  // namespace

void week_scores(Program& program) {
  Session& session = program.session;
  // With a single entered week there is nothing to choose or browse: page, then the menu.
  if (last_entered_week(program.season) == 1) {
    session.CURWEEK = 1;
    scores_page(program);
    browse_footer(program);
    return;
  }
  while (choose_week(program)) {
    for (;;) {
      scores_page(program);
      Browse step = browse_footer(program);
      if (step == Browse::Leave) break;
      wrap_step(session.CURWEEK, step, program.season.LASTWEEK);
    }
  }
}

}  // namespace tp
