#pragma once
// Small seasons and screen readers shared by the tests.
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "console/scripted_backend.h"
#include "season/season.h"
#include "shell/program.h"

// The web build's tests run as one wasm program under node: no shell, no other
// process, no native tool beside them. A test that needs one begins with this and
// shows as skipped there, saying why.
#ifdef __EMSCRIPTEN__
#define SKIP_IN_THE_WEB_BUILD(why) GTEST_SKIP() << "not in the web build: " << why
#else
#define SKIP_IN_THE_WEB_BUILD(why) static_cast<void>(0)
#endif

namespace tp {
// The 1992 league's size, which most fixtures are: the program itself takes every
// size from the season's league.
constexpr int kTeams = 28;
constexpr int kWeeks = 21;
constexpr float kRegularWeeks = 17;
}  // namespace tp

namespace tp::testing {

// 28 teams named "TEAM1".."TEAM28", rating 20, factors 0; weeks 1 to 21 a round
// robin (circle method) with 14 games a week; labels "W1".."W21"; no scores.
Season round_robin_season();
// The same with last_week set (still no scores).
Season round_robin_after(int last_week);

// The text of `length` cells of a row from a column (PC character bytes).
std::string text_at(const Screen& screen, int row, int col, int length);
// A row with its trailing blanks removed.
std::string trimmed_row(const Screen& screen, int row);
// The whole screen as 25 trimmed rows joined by line ends.
std::string screen_text(const Screen& screen);
// Foreground and background of one cell.
int fg_at(const Screen& screen, int row, int col);
int bg_at(const Screen& screen, int row, int col);

// A fresh temporary folder, removed when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A file's bytes, all of them ("" when it cannot be read).
std::string file_bytes(const std::filesystem::path& file);
// Writes `bytes` as the whole of a file.
void write_file(const std::filesystem::path& file, std::string_view bytes);

// The project's data/ folder: the shipped season and the sources it is made from.
std::filesystem::path source_data();
// The facts of one season as the project ships them: data/seasons/YEAR/.
std::filesystem::path season_facts(int year);
// The folder holding the shipped 1992 season, its two season files and the score
// form (data/ itself).
std::filesystem::path shipped_data();

// A program on a scripted keyboard, with a season already in memory (no title
// screen, no loading): screens can be run directly.
struct ScreenHarness {
  explicit ScreenHarness(Season season = round_robin_season());
  ScriptedBackend keys;
  Program program;
  // Runs `screen` until it returns or the script runs out; true when it returned. A
  // view is given the program's Ui and its season.
  template <typename F>
  bool run(F&& screen) {
    try {
      if constexpr (std::is_invocable_v<F, Ui&, const Season&>) {
        screen(program, program.season);
      } else {
        screen(program);
      }
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }
  const Screen& shown() const { return keys.frame(); }
};

// A harness at one view of the main menu.
struct MenuScreen : ScreenHarness {
  using View = void (*)(Ui&, const Season&);
  explicit MenuScreen(View view, Season season = round_robin_season())
      : ScreenHarness(std::move(season)), view_(view) {}
  // Runs the view; true when it went back to the main menu.
  bool run() { return ScreenHarness::run(view_); }

 private:
  View view_;
};

}  // namespace tp::testing
