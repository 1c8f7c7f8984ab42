// Week schedule: every game of a regular-season week, played or not; the arrow keys
// step round the weeks.
#include <string>

#include "season/numbers.h"
#include "views/view_pieces.h"
#include "views/views.h"

namespace tp {

namespace {

constexpr int kFirstGameRow = 4;
static_assert(kFirstGameRow + kMostTeams / 2 - 1 <= kLastGameRow, "the largest league's games fit above the footer");

void schedule_page(Ui& ui, const Season& season, int week) {
  Screen& screen = ui.screen;
  new_page(ui);
  week_title(ui, season, 23, " SCHEDULE FOR WEEK " + plain_number(week) + " - ", week,
             ", " + season.league.year + " ");

  int row = kFirstGameRow;
  for (const Game& game : games_of_week(season, week)) {
    // The assertion above allows one game for every two teams; a longer list is cut here, so no
    // game is printed below kLastGameRow.
    if (row > kLastGameRow) break;
    std::string visitor = shown_name(season, game.visitor);
    // Padding to 11 characters ends the visitor at column 35, so that AT and the host, from column
    // 46, line up: a name of 8 letters gets 3 blanks.
    screen.print_at(row, 25,
                    std::string(11 - visitor.size(), ' ') + visitor + "    AT    " + shown_name(season, game.host));
    ++row;
  }
  // By now row is one past the last game printed, or still kFirstGameRow for a week without games.
  locate_footer(screen, row);
}

}  // namespace

void week_schedule(Ui& ui, const Season& season) {
  const float regular_weeks = static_cast<float>(season.league.regular_weeks);
  week_pages(ui, season, {" View A Week's Schedule ", regular_weeks, regular_weeks, OutOfRange::StartOver},
             AtTheEnds::Wrap, [&](int week) {
               schedule_page(ui, season, week);
               return browse_footer(ui, Unit::Weeks);
             });
}

}  // namespace tp
