/*
 * Chooses the score form from half the league's teams, clamped to what the largest form holds, by
 * taking the first image with enough rows.
 */
#include "season/form_image.h"

#include <algorithm>
#include <array>

#include "season/games.h"

namespace tp {

namespace {

// Must stay in ascending order of rows, since the first fit wins.
constexpr std::array<FormImage, 2> kFormImages = {{{"SCORES.BSV", 14}, {"SCORES16.BSV", kMostWeekGames}}};

}  // namespace

int form_game_rows(const League& league) { return std::clamp(league.teams / 2, 0, kMostWeekGames); }

const FormImage& form_image_of(const League& league) {
  for (const FormImage& image : kFormImages) {
    if (form_game_rows(league) <= image.game_rows) return image;
  }
  return kFormImages.back();
}

std::string_view form_image_file(const League& league) { return form_image_of(league).file; }

}  // namespace tp
