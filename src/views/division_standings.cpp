// Division standings: a page per conference, each division in its block of rows,
// teams ordered by wins minus losses.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/standings.h"
#include "season/numbers.h"
#include "views/view_pieces.h"
#include "views/views.h"

namespace tp {

namespace {

// A conference's page: each of its divisions in a block of rows, the first block on
// row 5 and each next one after an empty row (1992's AFC West, after a Central of one
// team fewer than the NFC's, so starts a row higher). The blocks end by row 21, above
// the footer's bar on row 22.
constexpr int kFirstBlockRow = 5;
constexpr int kLastBlockRow = 21;
constexpr int kBlockRoom = kLastBlockRow - kFirstBlockRow + 1;

std::string_view conference_label(Conference conference) { return conference == Conference::NFC ? " NFC" : " AFC"; }

// Prints `text` so that it ends in column 10.
void label_to_column_10(Screen& screen, int row, std::string_view text) {
  screen.print_at(row, 11 - static_cast<int>(text.size()), text);
}

void team_row(Screen& screen, const Season& season, int row, const TeamStanding& standing) {
  const TeamRecord& record = standing.record;
  const TeamStats& totals = standing.totals;
  screen.print_at(row, 13, shown_name(season, standing.team));
  // Counts end in columns 28, 34 and 40, whatever their number of digits.
  screen.print_at(row, 26, print_using("###", {record.won}));
  screen.print_at(row, 32, print_using("###", {record.lost}));
  screen.print_at(row, 38, print_using("###", {record.tied}));
  screen.print_at(row, 47, print_using("###", {totals.scored_at_home}));
  screen.print_at(row, 56, print_using("###", {totals.allowed_at_home}));
  screen.print_at(row, 65, print_using("###", {totals.scored_away}));
  screen.print_at(row, 74, print_using("###", {totals.allowed_away}));
}

void division_rows(Screen& screen, const Season& season, const Division& division, int first_row) {
  int row = first_row;
  for (const TeamStanding& standing : division_standing(season, division)) team_row(screen, season, row++, standing);
}

// A division's block: a row per team, and at least the two rows of its label.
int block_rows(const Division& division) { return std::max(division.last_team - division.first_team + 1, 2); }

struct StandingsPage {
  std::vector<const Division*> divisions;
  bool empty_rows_between = true;
};

int rows_taken(const StandingsPage& page) {
  int rows = 0;
  for (const Division* division : page.divisions) rows += block_rows(*division);
  if (page.empty_rows_between && !page.divisions.empty()) rows += static_cast<int>(page.divisions.size()) - 1;
  return rows;
}

// A conference on one page with empty rows between its blocks where they fit (three
// divisions of up to five, as in 1992 and with 30 teams); else on one page without
// them (four divisions of four, or a six-team division); else, a conference larger
// than any the league has had, over as many pages as its blocks with their empty
// rows need.
std::vector<StandingsPage> standings_pages(const League& league, Conference conference) {
  StandingsPage whole_conference;
  for (const Division& division : league.divisions) {
    if (division.conference == conference) whole_conference.divisions.push_back(&division);
  }
  if (rows_taken(whole_conference) <= kBlockRoom) return {whole_conference};
  StandingsPage packed{whole_conference.divisions, false};
  if (rows_taken(packed) <= kBlockRoom) return {packed};
  std::vector<StandingsPage> pages(1);
  for (const Division* division : whole_conference.divisions) {
    StandingsPage longer = pages.back();
    longer.divisions.push_back(division);
    if (!pages.back().divisions.empty() && rows_taken(longer) > kBlockRoom) pages.emplace_back();
    pages.back().divisions.push_back(division);
  }
  return pages;
}

void conference_page(Ui& ui, const Season& season, Conference conference, const StandingsPage& page) {
  Screen& screen = ui.screen;
  new_page(ui);
  screen_title(ui, std::string(conference_label(conference)) + " Conference Stats ");
  screen.print_at(3, 1, "  DIVISION     TEAM       WON  LOST  TIED   HOME PF  HOME PA  AWAY PF  AWAY PA");
  screen.print_at(4, 1, "  --------  ----------   ----  ----  ----   -------  -------  -------  -------");
  int row = kFirstBlockRow;
  for (const Division* division : page.divisions) {
    label_to_column_10(screen, row, conference_label(conference));
    label_to_column_10(screen, row + 1, cut(division->name, 10));
    division_rows(screen, season, *division, row);
    row += block_rows(*division) + (page.empty_rows_between ? 1 : 0);
  }
  screen.locate(kLastBlockRow + 1, 1);
  press_any_key_footer(ui, 1);
}

}  // namespace

void division_standings(Ui& ui, const Season& season) {
  for (Conference conference : {Conference::NFC, Conference::AFC}) {
    for (const StandingsPage& page : standings_pages(season.league, conference)) {
      conference_page(ui, season, conference, page);
    }
  }
}

}  // namespace tp
