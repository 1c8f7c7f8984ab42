#pragma once
// The score form's images in a season folder: SCORES.BSV with 14 game rows, and
// SCORES16.BSV with 16 for a league of 30 to 32 teams. The program writes on each at
// the same places (the 16-row form has the key help beside its boxes), so they
// differ only in their game rows.
#include <string_view>

#include "season/league.h"

namespace tp {

struct FormImage {
  std::string_view file;
  int game_rows;
};

// The game rows a week of the league can fill: half its teams, rounded down (14 for
// 1992's 28).
int form_game_rows(const League& league);
// The smallest form image the league's weeks fit on.
const FormImage& form_image_of(const League& league);
// Its file's name in the season folder.
std::string_view form_image_file(const League& league);

}  // namespace tp
