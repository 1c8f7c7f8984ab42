// Week scores: the final scores of an entered week; the arrow keys step round the
// entered weeks.
#include <algorithm>
#include <string>

#include "season/numbers.h"
#include "views/view_pieces.h"
#include "views/views.h"

namespace tp {

namespace {

constexpr int kHeadingRow = 4;  // the heading's two rows, then the games
static_assert(kHeadingRow - 1 + 2 + kMostTeams / 2 <= kLowestFooterBar, "the largest league's games fit");

// Where the table starts: a league whose weeks hold more games than the rows from
// 6 to kLastGameRow has it a row higher, as the team scores move up a row from week
// 16; a week that then fills row 20 has the footer follow without its empty row.
int table_top(const League& league) {
  const int usual_rows = kLastGameRow - (kHeadingRow + 2) + 1;
  return most_games_a_week(league) > usual_rows ? kHeadingRow - 1 : kHeadingRow;
}

void scores_page(Ui& ui, const Season& season, int week) {
  Screen& screen = ui.screen;
  new_page(ui);
  week_title(ui, season, 28, " SCORES FOR WEEK " + plain_number(week) + " - ", week, " ");
  const int top = table_top(season.league);
  screen.print_at(top, 27, "    VISITOR           HOST");
  screen.print_at(top + 1, 27, "---------------   --------------");

  bool has_results = week >= 1 && week <= last_entered_week(season);
  int row = top + 2;
  if (has_results) {
    for (const Game& game : games_of_week(season, week)) {
      if (row < kLowestFooterBar && score_row(ui, season, row, game, week)) ++row;
    }
  }
  locate_footer(screen, row);
}

// The week selection: true with current_week set to an entered week, false for the main menu.
bool choose_week(Ui& ui, const Season& season) {
  float& current_week = ui.session.current_week;
  for (;;) {
    week_list(ui, season);
    PromptAnswer answer =
        week_number_prompt(ui, {" View A Week's Scores ", static_cast<float>(season.last_week),
                                static_cast<float>(season.league.regular_weeks), OutOfRange::StartOver, true});
    current_week = answer.value;
    if (answer.next == Prompt::MainMenu) return false;
    if (answer.next == Prompt::StartOver) continue;
    if (current_week < 1 || current_week > season.last_week) continue;
    return true;
  }
}

}  // namespace

void week_scores(Ui& ui, const Season& season) {
  float& current_week = ui.session.current_week;
  // With a single entered week there is nothing to choose or browse: page, then the menu.
  if (last_entered_week(season) == 1) {
    current_week = 1;
    scores_page(ui, season, 1);
    browse_footer(ui, Unit::Weeks);
    return;
  }
  while (choose_week(ui, season)) {
    // Round the entered weeks, and never past the season's last week.
    const float last = static_cast<float>(std::min(season.last_week, season.league.weeks()));
    browse_pages(current_week, last, AtTheEnds::Wrap, [&] {
      scores_page(ui, season, week_position(season.league, current_week));
      return browse_footer(ui, Unit::Weeks);
    });
  }
}

}  // namespace tp
