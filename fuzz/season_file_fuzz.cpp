// The season file readers over any text, in leagues of every shape the tables hold.
// The first byte picks the file and the league: bit 0 even the .da1 reader, odd the
// .da2 reader; bits 1 to 3 the league of kLeagues (so the ASCII digits '0' and '1'
// read 1992's files, '2' and '3' 2002's, and so on). Whatever loads must write out and
// read back the same (ratings and factors rounded to whole numbers, as the file holds
// them), over the league's own teams and weeks.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_files.h"
#include "season/fatal_error.h"
#include "season/league.h"
#include "season/numbers.h"
#include "season/season_file.h"

namespace {

using tp::fuzz::check;

// The league files of the shapes fuzzed: 1992's first, so that an input of 1992's
// season files stays one.
constexpr std::array<std::string_view, 8> kLeagues = {
    // 28 teams in six divisions, 17 regular and 4 playoff weeks.
    "",
    // 32 teams in eight divisions of four, as since 2002.
    "season 2002\nteams 32\nregular weeks 17\nplayoff weeks 4\n"
    "division NFC EAST 1-4\ndivision NFC NORTH 5-8\ndivision NFC SOUTH 9-12\ndivision NFC WEST 13-16\n"
    "division AFC EAST 17-20\ndivision AFC NORTH 21-24\ndivision AFC SOUTH 25-28\ndivision AFC WEST 29-32\n",
    // The strike season: 9 regular weeks.
    "season 1982\nteams 28\nregular weeks 9\nplayoff weeks 4\n"
    "division NFC EAST 1-5\ndivision NFC CENTRAL 6-10\ndivision NFC WEST 11-14\n"
    "division AFC EAST 15-19\ndivision AFC CENTRAL 20-23\ndivision AFC WEST 24-28\n",
    // 18 regular weeks.
    "season 1993\nteams 28\nregular weeks 18\nplayoff weeks 4\n"
    "division NFC EAST 1-5\ndivision NFC CENTRAL 6-10\ndivision NFC WEST 11-14\n"
    "division AFC EAST 15-19\ndivision AFC CENTRAL 20-23\ndivision AFC WEST 24-28\n",
    // 31 teams, one division of six: a team is off every week.
    "season 2000\nteams 31\nregular weeks 17\nplayoff weeks 4\n"
    "division NFC EAST 1-5\ndivision NFC CENTRAL 6-10\ndivision NFC WEST 11-15\n"
    "division AFC EAST 16-20\ndivision AFC CENTRAL 21-26\ndivision AFC WEST 27-31\n",
    // 30 teams.
    "season 1995\nteams 30\nregular weeks 17\nplayoff weeks 4\n"
    "division NFC EAST 1-5\ndivision NFC CENTRAL 6-10\ndivision NFC WEST 11-15\n"
    "division AFC EAST 16-20\ndivision AFC CENTRAL 21-25\ndivision AFC WEST 26-30\n",
    // The largest tables: 32 teams, 18 regular and 4 playoff weeks.
    "season 2021\nteams 32\nregular weeks 18\nplayoff weeks 4\n"
    "division NFC EAST 1-4\ndivision NFC NORTH 5-8\ndivision NFC SOUTH 9-12\ndivision NFC WEST 13-16\n"
    "division AFC EAST 17-20\ndivision AFC NORTH 21-24\ndivision AFC SOUTH 25-28\ndivision AFC WEST 29-32\n",
    // The smallest: two teams, one week, no playoffs.
    "season 1920\nteams 2\nregular weeks 1\nplayoff weeks 0\ndivision NFC EAST 1-1\ndivision AFC EAST 2-2\n",
};

const std::array<tp::League, kLeagues.size()>& leagues() {
  static const std::array<tp::League, kLeagues.size()> read = [] {
    std::array<tp::League, kLeagues.size()> out;
    for (size_t i = 0; i < kLeagues.size(); ++i) {
      out[i] = kLeagues[i].empty() ? tp::league_of_1992() : tp::read_league(kLeagues[i], "fuzz.league");
    }
    return out;
  }();
  return read;
}

// Points go through the free number format's seven digits.
bool close_enough(float a, float b) { return a == b || std::fabs(a - b) <= std::fabs(a) * 1e-6f; }

float as_written(float value) { return static_cast<float>(tp::round_half_away(value)); }

void first_file(const tp::League& league, std::string_view text) {
  const std::string name = league.year + ".da1";
  tp::Season loaded;
  loaded.league = league;
  try {
    tp::read_da1(loaded, text, name);
  } catch (const tp::FatalError&) {
    return;
  }
  // Every name that can be read can be written.
  std::string written = tp::da1_text(loaded, name);
  tp::Season back;
  back.league = league;
  try {
    tp::read_da1(back, written, name);
  } catch (const tp::FatalError&) {
    check(false, "a .da1 file written reads back");
  }
  check(back.last_week == loaded.last_week, "the last week reads back");
  for (int t = 1; t <= league.teams; ++t) {
    check(back.team_name[t] == loaded.team_name[t], "a team name reads back");
    check(back.rating[t] == as_written(loaded.rating[t]), "a rating reads back");
    check(back.home_factor[t] == as_written(loaded.home_factor[t]), "a home factor reads back");
    check(back.visitor_factor[t] == as_written(loaded.visitor_factor[t]), "a visitor factor reads back");
    for (int w = 1; w <= league.weeks(); ++w) check(close_enough(back.points[t][w], loaded.points[t][w]), "points read back");
  }
}

void second_file(const tp::League& league, std::string_view text) {
  const std::string name = league.year + ".da2";
  tp::Season loaded;
  loaded.league = league;
  try {
    tp::read_da2(loaded, text, name);
  } catch (const tp::FatalError&) {
    return;
  }
  std::string written = tp::da2_text(loaded, tp::ScheduleTexts{}, name);
  tp::Season back;
  back.league = league;
  try {
    tp::read_da2(back, written, name);
  } catch (const tp::FatalError&) {
    check(false, "a .da2 file written reads back");
  }
  check(back.week_label == loaded.week_label, "the week labels read back");
  check(back.schedule == loaded.schedule, "the schedule reads back");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  leagues();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const tp::League& league = leagues()[(data[0] >> 1) % kLeagues.size()];
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    first_file(league, text);
  } else {
    second_file(league, text);
  }
  return 0;
}
