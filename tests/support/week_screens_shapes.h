#pragma once
// The week screens in leagues of every shape: the texts a screen is to show, and
// the check that it shows them and nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/screen.h"
#include "season/games.h"
#include "season/season.h"
#include "support/fixtures.h"
#include "support/shapes.h"

namespace tp::testing {

// A text a screen is to show from a row and column.
struct Placed {
  int row;
  int col;
  std::string text;
};
using Layout = std::vector<Placed>;

inline std::string shade_bar() { return " " + std::string(78, static_cast<char>(177)); }

// Rows 1 and 2: the program's name and the season over the bar.
inline Layout page_header(const Season& season) {
  return {{1, 6, "TALLYPICK 1.0"}, {1, 65, season.league.year + " SEASON"}, {2, 1, shade_bar()}};
}

// The arrow-key footer of a week page with its bar on `bar_row`.
inline Layout week_footer(int bar_row) {
  return {{bar_row, 1, shade_bar()},
          {bar_row + 2, 24, "USE THE ARROW KEYS TO CHANGE WEEKS"},
          {bar_row + 3, 30, "ANY OTHER KEY TO QUIT"}};
}

// The week prompt under the week list with its bar on `bar_row`, for weeks 1 to `last`.
inline Layout week_prompt(int bar_row, int last) {
  return {{bar_row, 1, shade_bar()},
          {18, 18, "Press ENTER to return to the MAIN MENU, or"},
          {19, 25, "ENTER THE WEEK NUMBER (1-" + std::to_string(last) + ")"}};
}

inline void add(Layout& layout, const Layout& more) { layout.insert(layout.end(), more.begin(), more.end()); }

// Every text within the 80 columns and rows 1 to `last_row`, no two on one cell, and
// the screen showing these texts on blanks and nothing else: so nothing wrapped, was
// cut, was written over another text or went below `last_row`.
inline void expect_shows_exactly(const Screen& screen, const Layout& layout, int last_row) {
  std::vector<std::string> rows(kRows, std::string(kCols, ' '));
  for (size_t i = 0; i < layout.size(); ++i) {
    const Placed& a = layout[i];
    const int end = a.col + static_cast<int>(a.text.size()) - 1;
    const bool on_screen = a.row >= 1 && a.row <= last_row && a.col >= 1 && end <= kCols;
    EXPECT_TRUE(on_screen) << "'" << a.text << "' at row " << a.row << " columns " << a.col << "-" << end;
    for (size_t j = i + 1; j < layout.size(); ++j) {
      const Placed& b = layout[j];
      const int b_end = b.col + static_cast<int>(b.text.size()) - 1;
      EXPECT_FALSE(a.row == b.row && a.col <= b_end && b.col <= end)
          << "'" << a.text << "' and '" << b.text << "' share row " << a.row;
    }
    if (on_screen) rows[a.row - 1].replace(static_cast<size_t>(a.col - 1), a.text.size(), a.text);
  }
  for (int row = 1; row <= kRows; ++row) EXPECT_EQ(screen.row_text(row), rows[row - 1]) << "row " << row;
}

// The season of a shape: every team playing every week, scores entered through `last_week`.
inline Season season_of(const Shape& shape, int last_week) { return season_of(league_of(shape), last_week); }

// A team's name as the test seasons name it.
inline std::string team_name(int team) { return "TEAM" + std::to_string(team); }

}  // namespace tp::testing
