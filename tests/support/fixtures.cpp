/*
 * Builds the seasons, folders and program state that the tests start from, and reads back what a
 * screen shows. The round robin gives a full schedule without scores, which callers then mark as
 * entered or fill with points. Screen rows and columns count from 1 and are turned into string
 * offsets here. The harness puts a season straight into a program, so a screen can run without the
 * title or loading steps.
 */
#include "support/fixtures.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "shell/house_style.h"

namespace tp::testing {

#ifdef __EMSCRIPTEN__
// A native test inherits its shell's umask; emscripten's C library starts with 0777,
// which would make every folder the program sets up by the umask unreadable.
[[maybe_unused]] const mode_t kShellUmask = ::umask(022);
#endif

Season round_robin_season() {
  Season season;
  for (int t = 1; t <= kTeams; ++t) {
    season.team_name[t] = "TEAM" + std::to_string(t);
    season.rating[t] = 20;
  }
  // Circle method: team 28 stays, the others rotate; the lower-indexed side hosts in even weeks.
  for (int w = 1; w <= kWeeks; ++w) {
    // There are 27 rounds for 21 weeks, so no pairing comes twice. In week 1 the round is 0: i = 0
    // pairs 28 with 1, i = 1 pairs 2 with 27, and i = 13 pairs 14 with 15.
    int round = (w - 1) % (kTeams - 1);
    for (int i = 0; i < kTeams / 2; ++i) {
      int a = i == 0 ? kTeams : (round + i) % (kTeams - 1) + 1;
      int b = (round + kTeams - 1 - i) % (kTeams - 1) + 1;
      int host = (w % 2 == 0) ? a : b;
      int visitor = host == a ? b : a;
      // A positive entry is the opponent of a home game, a negative one the opponent of an away
      // game; both sides must be set together.
      season.schedule[host][w] = static_cast<int16_t>(visitor);
      season.schedule[visitor][w] = static_cast<int16_t>(-host);
    }
    season.week_label[w] = "W" + std::to_string(w);
  }
  return season;
}

Season round_robin_after(int last_week) {
  Season season = round_robin_season();
  season.last_week = last_week;
  return season;
}

std::string text_at(const Screen& screen, int row, int col, int length) {
  return screen.row_text(row).substr(static_cast<size_t>(col - 1), static_cast<size_t>(length));
}

std::string trimmed_row(const Screen& screen, int row) {
  std::string text = screen.row_text(row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string screen_text(const Screen& screen) {
  std::string out;
  for (int row = 1; row <= kRows; ++row) out += trimmed_row(screen, row) + "\n";
  return out;
}

int fg_at(const Screen& screen, int row, int col) { return attr_fg(screen.at(row, col).attr); }
int bg_at(const Screen& screen, int row, int col) { return attr_bg(screen.at(row, col).attr); }

TempFolder::TempFolder() {
  std::random_device random;
  path_ = std::filesystem::temp_directory_path() / ("tallypick-test-" + std::to_string(random()));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code overload reports a failed removal instead of throwing, which in a destructor
  // would end the test program.
  std::filesystem::remove_all(path_, ignored);
}

std::string file_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_file(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::filesystem::path source_data() { return std::filesystem::path(TALLYPICK_SOURCE_DIR) / "data"; }
std::filesystem::path shipped_data() { return source_data(); }
std::filesystem::path season_facts(int year) { return source_data() / "seasons" / std::to_string(year); }

ScreenHarness::ScreenHarness(Season season) : program(keys, shipped_data()) {
  program.season = std::move(season);
  // The year is read from program.season because the parameter has just been moved from.
  program.session.header_text = header_text(program.season.league.year);
  program.session.current_week = program.season.last_week;
}

}  // namespace tp::testing
