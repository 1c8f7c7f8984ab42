// The team list the team screens choose from: every team of the league, numbered,
// in four columns.
#include <string>

#include "season/numbers.h"
#include "shell/house_style.h"
#include "views/view_pieces.h"
#include "views/views.h"

namespace tp {

namespace {

// A column of the list: each number ending in `last_digit_col`, each name from `name_col`.
struct ListColumn {
  int last_digit_col, name_col;
};
constexpr ListColumn kListColumns[] = {{6, 10}, {25, 28}, {43, 46}, {61, 64}};
constexpr int kFirstListRow = 5;

void team_entry(Screen& screen, const Season& season, int row, int team, const ListColumn& column) {
  std::string number = plain_number(team);
  screen.print_at(row, column.last_digit_col - static_cast<int>(number.size()) + 1, number);
  screen.print_at(row, column.name_col, shown_name(season, team));
}

}  // namespace

void team_list(Ui& ui, const Season& season, std::string_view title) {
  Screen& screen = ui.screen;
  new_page(ui);
  screen_title(ui, title);
  screen.print_at(3, 32, " TEAM NUMBERS:");
  // The columns fill one after another: 28 teams take rows 5-11, 29 to 32 take
  // rows 5-12, which still leaves the prompt its bar on row 13.
  const int rows = (season.league.teams + 3) / 4;
  for (int team = 1; team <= season.league.teams; ++team) {
    int place = team - 1;
    team_entry(screen, season, kFirstListRow + place % rows, team, kListColumns[place / rows]);
  }
  screen.locate(12, 1);
}

}  // namespace tp
