#pragma once
// Leagues and seasons of every shape for the tests: 26 to 32 teams, 1 to 18
// regular weeks, 0 to 4 playoff weeks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "season/league.h"
#include "season/season.h"
#include "season/season_file.h"
#include "support/fixtures.h"

namespace tp::testing {

// A league of `teams` in the divisions the league has had: 26 as in 1970 (5, 4, 4
// in each conference), 28 as in 1992 (5, 5, 4 and 5, 4, 5), 30 in six of five, 31
// with a six-team AFC CENTRAL, 32 in eight of four; any other number in one
// division per conference.
inline League league_of(const std::string& year, int teams, int regular_weeks, int playoff_weeks) {
  League league;
  league.year = year;
  league.teams = teams;
  league.regular_weeks = regular_weeks;
  league.playoff_weeks = playoff_weeks;
  struct Block {
    Conference conference;
    const char* name;
    int size;
  };
  constexpr Conference N = Conference::NFC;
  constexpr Conference A = Conference::AFC;
  std::vector<Block> blocks;
  if (teams == 26) blocks = {{N, "EAST", 5}, {N, "CENTRAL", 4}, {N, "WEST", 4}, {A, "EAST", 5}, {A, "CENTRAL", 4}, {A, "WEST", 4}};
  else if (teams == 28) blocks = {{N, "EAST", 5}, {N, "CENTRAL", 5}, {N, "WEST", 4}, {A, "EAST", 5}, {A, "CENTRAL", 4}, {A, "WEST", 5}};
  else if (teams == 30) blocks = {{N, "EAST", 5}, {N, "CENTRAL", 5}, {N, "WEST", 5}, {A, "EAST", 5}, {A, "CENTRAL", 5}, {A, "WEST", 5}};
  else if (teams == 31) blocks = {{N, "EAST", 5}, {N, "CENTRAL", 5}, {N, "WEST", 5}, {A, "EAST", 5}, {A, "CENTRAL", 6}, {A, "WEST", 5}};
  else if (teams == 32) {
    for (Conference c : {N, A})
      for (const char* name : {"EAST", "NORTH", "SOUTH", "WEST"}) blocks.push_back({c, name, 4});
  } else {
    blocks = {{N, "EAST", teams / 2}, {A, "EAST", teams - teams / 2}};
  }
  int first = 1;
  for (const Block& block : blocks) {
    league.divisions.push_back({block.conference, block.name, first, first + block.size - 1});
    first += block.size;
  }
  return league;
}

// Every team named and rated, a round robin in every week (circle method; with an
// odd number of teams one has the week off), points in the entered weeks: the host
// scores 12, the visitor none.
inline Season season_of(const League& league, int last_week) {
  Season season;
  season.league = league;
  season.last_week = last_week;
  const int teams = league.teams;
  const int n = teams % 2 == 0 ? teams : teams + 1;
  for (int t = 1; t <= teams; ++t) {
    season.team_name[t] = "TEAM" + std::to_string(t);
    season.rating[t] = static_cast<float>(15 + t % 9);
    season.home_factor[t] = static_cast<float>(t % 5) - 2;
    season.visitor_factor[t] = static_cast<float>(t % 3) - 1;
  }
  for (int w = 1; w <= league.weeks(); ++w) {
    season.week_label[w] = "W" + std::to_string(w);
    const int round = (w - 1) % (n - 1);
    for (int i = 0; i < n / 2; ++i) {
      const int a = i == 0 ? n : (round + i) % (n - 1) + 1;
      const int b = (round + n - 1 - i) % (n - 1) + 1;
      if (a > teams || b > teams) continue;  // the week off
      season.schedule[a][w] = static_cast<int16_t>(b);
      season.schedule[b][w] = static_cast<int16_t>(-a);
      if (w <= last_week) season.points[a][w] = 12;
    }
  }
  return season;
}

// The season's three files in a folder, as the season tool writes them.
inline void write_season(const Season& season, const std::filesystem::path& folder, bool with_league_file = true) {
  ScheduleTexts texts;
  texts.title = season.league.year + " SEASON SCHEDULE";
  for (int t = 1; t <= season.league.teams; ++t) {
    texts.full_name[t] = "Team " + std::to_string(t);
    texts.abbreviation[t] = "T" + std::to_string(t);
  }
  write_file(da2_path(folder, season.league.year), da2_text(season, texts, "da2"));
  save_season(season, folder);
  if (with_league_file) write_file(folder / league_file_name(season.league.year), league_text(season.league));
}

// The shapes the league has had, and today's: teams, regular and playoff weeks.
struct Shape {
  const char* year;
  int teams, regular_weeks, playoff_weeks;
};
inline constexpr Shape kShapes[] = {
    {"1985", 28, 16, 4}, {"1982", 28, 9, 4},  {"1987", 28, 15, 4}, {"1993", 28, 18, 4},
    {"1996", 30, 17, 4}, {"2000", 31, 17, 4}, {"2010", 32, 17, 4}, {"2025", 32, 18, 4},
    {"1970", 26, 14, 3}, {"1976", 28, 14, 3},
};
inline League league_of(const Shape& shape) {
  return league_of(shape.year, shape.teams, shape.regular_weeks, shape.playoff_weeks);
}

// The shape of kShapes for a year.
inline const Shape& shape_of(std::string_view year) {
  for (const Shape& shape : kShapes)
    if (shape.year == year) return shape;
  ADD_FAILURE() << "no shape for " << year;
  return kShapes[0];
}

}  // namespace tp::testing
