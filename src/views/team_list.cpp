#include <string>

#include "season/numbers.h"
#include "shell/house_style.h"
#include "views/view_pieces.h"
#include "views/views.h"

namespace tp {

namespace {

// One team of the list: its number ending in `last_digit_col`, its name from `name_col`.
void team_entry(Screen& screen, const Season& season, int row, int team, int last_digit_col, int name_col) {
  std::string number = plain_number(static_cast<float>(team));
  screen.print_at(row, last_digit_col - static_cast<int>(number.size()) + 1, number);
  screen.print_at(row, name_col, shown_name(season, team));
}

}  // namespace

void team_list(Ui& ui, const Season& season, std::string_view VIEWTITLE) {
  Screen& screen = ui.screen;
  new_page(ui);
  screen_title(ui, VIEWTITLE);
  screen.print_at(3, 32, " TEAM NUMBERS:");
  for (int team = 1; team <= 7; ++team) {
    int row = 4 + team;
    team_entry(screen, season, row, team, 6, 10);
    team_entry(screen, season, row, team + 7, 25, 28);
    team_entry(screen, season, row, team + 14, 43, 46);
    team_entry(screen, season, row, team + 21, 61, 64);
  }
  screen.locate(12, 1);
}

}  // namespace tp
