#pragma once
// The team screens over every shape of league: seasons whose names fill the whole
// name field, and readers that check a screen's texts stand whole, inside the rows
// and columns the screen may use; and the arrows every team page answers.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/keys.h"
#include "console/screen.h"
#include "support/fixtures.h"
#include "support/games.h"
#include "support/shapes.h"

namespace tp::testing {

// An arrow on a team page of the 28 teams: the team typed at the prompt, the arrow's
// scan code, the team the page shows next. Up and Left go one team back, Down and
// Right one on, round from team 1 to team 28 and back.
struct TeamStep {
  const char* answer;
  int scan;
  int shown;
};
inline constexpr TeamStep kTeamSteps[] = {
    {"1\r", scan::kUp, 28},    {"1\r", scan::kLeft, 28}, {"28\r", scan::kDown, 1},  {"28\r", scan::kRight, 1},
    {"5\r", scan::kDown, 6},   {"5\r", scan::kLeft, 4},  {"12\r", scan::kDown, 13}, {"12\r", scan::kUp, 11},
};

// A name as wide as the field the screens leave for it ("TEAM07NAME"), so that any
// text written over a part of it shows.
inline std::string full_width_name(int team) {
  return "TEAM" + std::string(team < 10 ? "0" : "") + std::to_string(team) + "NAME";
}

// The season of a shape (season_of) with full-width names.
inline Season shaped_season(const League& league, int last_week) {
  Season season = season_of(league, last_week);
  for (int team = 1; team <= league.teams; ++team) season.team_name[team] = full_width_name(team);
  return season;
}
inline Season shaped_season(const Shape& shape, int last_week) { return shaped_season(league_of(shape), last_week); }

// A shape as test messages name it: "2000: 31 teams, 17+4 weeks".
inline std::string shape_label(const Shape& shape) {
  return std::string(shape.year) + ": " + std::to_string(shape.teams) + " teams, " +
         std::to_string(shape.regular_weeks) + "+" + std::to_string(shape.playoff_weeks) + " weeks";
}

// Whether `text` stands at `row`, `col` with a blank or the screen's edge on either side.
inline bool stands_whole(const Screen& screen, int row, int col, std::string_view text) {
  const int last = col + static_cast<int>(text.size()) - 1;
  if (row < 1 || row > kRows || col < 1 || last > kCols) return false;
  const std::string line = screen.row_text(row);
  if (line.compare(static_cast<size_t>(col - 1), text.size(), text) != 0) return false;
  bool blank_before = col == 1 || line[static_cast<size_t>(col - 2)] == ' ';
  bool blank_after = last == kCols || line[static_cast<size_t>(last)] == ' ';
  return blank_before && blank_after;
}

// Every row and column where `text` stands whole.
inline std::vector<std::pair<int, int>> places_of(const Screen& screen, std::string_view text) {
  std::vector<std::pair<int, int>> places;
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col + static_cast<int>(text.size()) - 1 <= kCols; ++col) {
      if (stands_whole(screen, row, col, text)) places.emplace_back(row, col);
    }
  }
  return places;
}

// The page header still on rows 1 and 2 (nothing scrolled), nothing in column 80
// (nothing ran past it), nothing below `last_row`.
inline ::testing::AssertionResult fits_the_screen(const Screen& screen, int last_row) {
  if (text_at(screen, 1, 6, 13) != "TALLYPICK 1.0") return ::testing::AssertionFailure() << "row 1 lost the header";
  if (trimmed_row(screen, 2) != bar_row()) return ::testing::AssertionFailure() << "row 2 lost the header's bar";
  for (int row = 1; row <= kRows; ++row) {
    if (screen.at(row, kCols).ch != ' ') return ::testing::AssertionFailure() << "row " << row << " reaches column 80";
  }
  for (int row = last_row + 1; row <= kRows; ++row) {
    if (!trimmed_row(screen, row).empty()) {
      return ::testing::AssertionFailure() << "row " << row << " below row " << last_row << ": "
                                           << trimmed_row(screen, row);
    }
  }
  return ::testing::AssertionSuccess();
}

// The arrow-key footer from its bar on `bar`: the bar, an empty row when `gap`, the two
// text rows.
inline ::testing::AssertionResult team_footer_at(const Screen& screen, int bar, bool gap = true) {
  const int text = bar + (gap ? 2 : 1);
  if (trimmed_row(screen, bar) != bar_row()) return ::testing::AssertionFailure() << "no bar on row " << bar;
  if (gap && !trimmed_row(screen, bar + 1).empty()) return ::testing::AssertionFailure() << "row " << bar + 1 << " not empty";
  if (trimmed_row(screen, text) != row_of({{24, "USE THE ARROW KEYS TO CHANGE TEAMS"}}) ||
      trimmed_row(screen, text + 1) != row_of({{30, "ANY OTHER KEY TO QUIT"}})) {
    return ::testing::AssertionFailure() << "no footer text on rows " << text << " and " << text + 1;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace tp::testing
