#pragma once
// A score form image written into a temporary folder, and a program that uses it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>
#include <vector>

#include "console/screen.h"
#include "entry/score_form.h"
#include "support/fixtures.h"
#include "support/games.h"

namespace tp::testing {

// The attribute of the form's own box frames, so that tests can tell the image apart
// from what the program writes (bright white on blue).
constexpr uint8_t kFrameAttr = make_attr(kYellow, kCyan);
constexpr uint8_t kFormAttr = make_attr(kLightGrey, kBlue);

// A plain form: "." on grey-on-blue everywhere, "[" and "]" around both boxes of rows
// 7 to 20 and "##" inside them.
inline std::vector<uint8_t> score_form_bytes() {
  constexpr size_t kHeader = 7;
  std::vector<uint8_t> bytes(kHeader + kScreenBytes);
  const uint8_t header[kHeader] = {0xFD, 0x00, 0xB8, 0x00, 0x00, 0xA0, 0x0F};
  for (size_t i = 0; i < kHeader; ++i) bytes[i] = header[i];
  auto put = [&](int row, int col, char ch, uint8_t attr) {
    size_t at = kHeader + static_cast<size_t>(((row - 1) * kCols + (col - 1)) * 2);
    bytes[at] = static_cast<uint8_t>(ch);
    bytes[at + 1] = attr;
  };
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col) put(row, col, '.', kFormAttr);
  for (int row = 7; row <= 20; ++row) {
    for (int first : {35, 42}) {
      put(row, first - 1, '[', kFrameAttr);
      put(row, first, '#', kFrameAttr);
      put(row, first + 1, '#', kFrameAttr);
      put(row, first + 2, ']', kFrameAttr);
    }
  }
  return bytes;
}

inline void write_score_form(const std::filesystem::path& folder) {
  std::vector<uint8_t> bytes = score_form_bytes();
  std::ofstream out(folder / "SCORES.BSV", std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A program on a scripted keyboard whose folder holds the score form.
struct FormHarness : ScreenHarness {
  explicit FormHarness(Season season = round_robin_season()) : ScreenHarness(std::move(season)) {
    write_score_form(folder.path());
    program.folder = folder.path();
  }
  // Opens the form for current_week in `mode` on the scripted keys; true when it was left,
  // with what it returned in `result`.
  bool open(FormMode mode = FormMode::Scores) {
    result.reset();
    return run([&](Program& p) { result = run_score_form(p, p.session.current_week, mode); });
  }
  TempFolder folder;
  std::optional<FormResult> result;
};

// Where the blinking cursor shows "_" on the form's game rows, or {0, 0}.
inline std::pair<int, int> cursor_mark(const Screen& screen) {
  for (int row = 7; row <= 20; ++row)
    for (int col = 35; col <= 43; ++col)
      if (screen.at(row, col).ch == '_') return {row, col};
  return {0, 0};
}

// A week with two games taken out of the round robin: four teams without a game.
inline Season season_with_idle_teams(int week, std::initializer_list<int> idle) {
  Season season = round_robin_season();
  for (int team : idle) give_week_off(season, week, team);
  return season;
}

}  // namespace tp::testing
