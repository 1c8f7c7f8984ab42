#include <array>
#include <string>

#include "season/numbers.h"
#include "shell/house_style.h"
#include "views/score_row.h"
#include "views/views.h"

namespace tp {

namespace {

constexpr int kFirstGameRow = 4;
// The empty row and the footer must still fit under the last game row.
constexpr int kLastGameRow = kRows - kFooterRows - 1;

// Each game once, when the loop reaches the lower-numbered of its two teams.
void schedule_page(Program& program) {
  const Season& season = program.season;
  Screen& screen = program.screen;
  int week = week_position(program.session.CURWEEK);
  new_page(program);
  week_title(program, 23, " SCHEDULE FOR WEEK " + plain_number(static_cast<float>(week)) + " - ", week,
             ", " + std::string(SEASON) + " ");

  std::array<bool, kTeams + 1> listed{};
  int row = kFirstGameRow;
  for (int team = 1; team <= kTeams; ++team) {
    std::optional<Game> game = game_of(season, team, week);
    if (!game) continue;
    if (!listed[game->visitor] && row <= kLastGameRow) {
      std::string visitor = shown_name(season, game->visitor);
      screen.print_at(
          row, 25,
          std::string(11 - visitor.size(), ' ') + visitor + "    AT    " + shown_name(season, game->host));
      ++row;
    }
    listed[game->visitor] = true;
    listed[game->host] = true;
  }
  screen.locate(row + 1, 1);  // one empty row before the footer
}

}  // namespace

void week_schedule(Program& program) {
  Session& session = program.session;
  for (;;) {
    week_list(program);
    session.PROMPTMAX = REGWEEKS;
    session.VIEWTITLE = " View A Week's Schedule ";
    Prompt answer = week_number_prompt(program);
    if (answer == Prompt::MainMenu) return;
    if (answer == Prompt::StartOver) continue;
    for (;;) {
      schedule_page(program);
      Browse step = browse_footer(program);
      if (step == Browse::Leave) break;
      wrap_step(session.CURWEEK, step, REGWEEKS);
    }
  }
}

}  // namespace tp
