#pragma once
// The score form over seasons of every shape: a program on a season of a shape with
// both shipped form images in its folder, the form's rows and the keys that fill them.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "console/keys.h"
#include "console/screen.h"
#include "entry/score_form.h"
#include "season/games.h"
#include "support/fixtures.h"
#include "support/score_form_fixture.h"
#include "support/shapes.h"

namespace tp::testing {

// Game g stands on row 6 + g of either form.
inline constexpr int kFirstGameRow = 7;
// Where the names and the boxes of a game row start.
inline constexpr int kVisitorNameCol = 24;
inline constexpr int kHostNameCol = 46;
inline constexpr int kVisitorBoxCol = 35;
inline constexpr int kHostBoxCol = 42;

// The form image of a league of `teams`, and its last row with boxes: SCORES.BSV
// (row 20) while a week has at most 14 games, else SCORES16.BSV (row 22).
inline const char* form_file_for(int teams) { return teams / 2 > 14 ? "SCORES16.BSV" : "SCORES.BSV"; }
inline int last_box_row(int teams) { return teams / 2 > 14 ? kFirstGameRow + 15 : kFirstGameRow + 13; }

// Half the league's teams rounded down: the form's game rows, the data code's bits.
inline int game_rows_of(const Shape& shape) { return shape.teams / 2; }

// Both shipped form images, in place of whatever a folder held.
inline void copy_shipped_forms(const std::filesystem::path& folder) {
  for (const char* name : {"SCORES.BSV", "SCORES16.BSV"}) {
    std::filesystem::copy_file(shipped_data() / name, folder / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
}

// A program on `season` whose folder holds the shipped form images.
struct ShippedFormHarness : FormHarness {
  explicit ShippedFormHarness(Season season) : FormHarness(std::move(season)) { copy_shipped_forms(folder.path()); }
};

// Where the blinking cursor shows "_" on the boxes of rows 7 to `last_row`, or {0, 0}.
inline std::pair<int, int> cursor_mark_to(const Screen& screen, int last_row) {
  for (int row = kFirstGameRow; row <= last_row; ++row)
    for (int col = kVisitorBoxCol; col <= kHostBoxCol + 1; ++col)
      if (screen.at(row, col).ch == '_') return {row, col};
  return {0, 0};
}

// Whether columns 30 to 49 of a row are blanked: blanks, black on black.
inline bool blanked_row(const Screen& screen, int row) {
  for (int col = 30; col <= 49; ++col) {
    const Cell cell = screen.at(row, col);
    if (cell.ch != ' ' || cell.attr != make_attr(kBlack, kBlack)) return false;
  }
  return true;
}

// The keys that type `points` into the boxes one after the other, visitor then host
// of each game: two digits move on by themselves, one digit is followed by Enter.
inline std::vector<Key> keys_typing(const std::vector<int>& points) {
  std::vector<Key> keys;
  for (int value : points) {
    if (value >= 10) {
      keys.push_back(ordinary_key(static_cast<char>('0' + value / 10)));
      keys.push_back(ordinary_key(static_cast<char>('0' + value % 10)));
    } else {
      keys.push_back(ordinary_key(static_cast<char>('0' + value)));
      keys.push_back(ordinary_key(kEnter));
    }
  }
  return keys;
}

// The points every box of a week gets in the tests: game g's visitor g, its host
// 50 + g, so that every team of every game has points of its own and every host
// wins by far more than any prediction (every rating moves).
inline int visitor_points(int game) { return game; }
inline int host_points(int game) { return 50 + game; }
inline std::vector<int> points_of_games(int games) {
  std::vector<int> points;
  for (int g = 1; g <= games; ++g) {
    points.push_back(visitor_points(g));
    points.push_back(host_points(g));
  }
  return points;
}

}  // namespace tp::testing
