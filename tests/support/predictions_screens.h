#pragma once
// What the tests of the two predictions screens (by week, by team) share: a harness at
// either view, the check that its selection screen is up, the title of its page, and
// whole pages written out and checked row by row.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/screen.h"
#include "support/fixtures.h"

namespace tp::testing {

// A harness at one view of the main menu, the view fixed by the type.
template <MenuScreen::View kView>
struct ViewHarness : MenuScreen {
  explicit ViewHarness(Season season) : MenuScreen(kView, std::move(season)) {}
};

// Whether the view's selection screen is up: its title over the list (both views'
// titles take 37 columns from column 20) and its number prompt from `col` of `row`.
inline bool at_selection(const Screen& screen, std::string_view title, int row, int col, std::string_view prompt) {
  return text_at(screen, 1, 20, 37) == title &&
         text_at(screen, row, col, static_cast<int>(prompt.size())) == prompt;
}

// A page's title: `cells` cells of row 1 from `col`, without their trailing blanks.
inline std::string title_at(const Screen& screen, int col, int cells) {
  std::string title = text_at(screen, 1, col, cells);
  while (!title.empty() && title.back() == ' ') title.pop_back();
  return title;
}

// A page written out as the screen is to show it: the season of a shape (its year),
// the weeks entered, the week or team typed, and the rows from row 1, each without
// its trailing blanks.
struct ChosenPage {
  const char* year;
  int weeks_entered;
  int typed;
  std::vector<std::string> rows;
};

// The whole screen against the rows it is to show, from row 1, each without its
// trailing blanks; the rows after the last given are empty.
inline void expect_page(const Screen& screen, const std::vector<std::string>& rows) {
  for (int row = 1; row <= kRows; ++row) {
    const size_t i = static_cast<size_t>(row - 1);
    EXPECT_EQ(trimmed_row(screen, row), i < rows.size() ? rows[i] : "") << "row " << row;
  }
}

}  // namespace tp::testing
