// Week scores: the final scores of an entered week; the arrow keys step round the
// entered weeks.
#include <string>

#include "season/numbers.h"
#include "views/view_pieces.h"
#include "views/views.h"

namespace tp {

namespace {

constexpr int kFirstGameRow = 6;

void scores_page(Ui& ui, const Season& season, int week) {
  Screen& screen = ui.screen;
  new_page(ui);
  week_title(ui, season, 28, " SCORES FOR WEEK " + plain_number(static_cast<float>(week)) + " - ", week, " ");
  screen.print_at(4, 27, "    VISITOR           HOST");
  screen.print_at(5, 27, "---------------   --------------");

  bool has_results = week >= 1 && week <= last_entered_week(season);
  int row = kFirstGameRow;
  if (has_results) {
    for (const Game& game : games_of_week(season, week)) {
      if (row <= kLastGameRow && score_row(ui, season, row, game, week)) ++row;
    }
  }
  screen.locate(row + 1, 1);  // one empty row before the footer
}

// The week selection: true with CURWEEK set to an entered week, false for the main menu.
bool choose_week(Ui& ui, const Season& season) {
  float& CURWEEK = ui.session.CURWEEK;
  for (;;) {
    week_list(ui, season);
    PromptAnswer answer =
        week_number_prompt(ui, {" View A Week's Scores ", season.LASTWEEK,
                                static_cast<float>(season.league.regular_weeks), OutOfRange::StartOver, true});
    CURWEEK = answer.value;
    if (answer.next == Prompt::MainMenu) return false;
    if (answer.next == Prompt::StartOver) continue;
    if (CURWEEK < 1 || CURWEEK > season.LASTWEEK) continue;
    return true;
  }
}

}  // namespace

void week_scores(Ui& ui, const Season& season) {
  float& CURWEEK = ui.session.CURWEEK;
  // With a single entered week there is nothing to choose or browse: page, then the menu.
  if (last_entered_week(season) == 1) {
    CURWEEK = 1;
    scores_page(ui, season, 1);
    browse_footer(ui, Unit::Weeks);
    return;
  }
  while (choose_week(ui, season)) {
    browse_pages(CURWEEK, season.LASTWEEK, AtTheEnds::Wrap, [&] {
      scores_page(ui, season, week_position(season.league, CURWEEK));
      return browse_footer(ui, Unit::Weeks);
    });
  }
}

}  // namespace tp
