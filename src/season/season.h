#pragma once
// The season: in memory (this header), its league (league.h), its games (games.h)
// and its files (season_file.h). The tables are fixed-size, as large as the largest
// league and season, indexed from 0, single-precision floats; the league says how
// much of them a season uses.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "season/league.h"

namespace tp {

// The season the program starts with: a folder without season files is asked for its
// files (which `make run` puts there), and a schedule without dates is of that year.
constexpr std::string_view kFirstSeasonYear = "1992";

// Fixed values of the season and the engine.
constexpr std::string_view kUserName = "USER";
constexpr float kFactorWeight = 0.5f;
constexpr int16_t kMarginStep = 13;
constexpr float kEarlyWeeks = 5;

using TeamTable = std::array<float, kMostTeams + 1>;
// [team][week]: the schedule's entries are whole team numbers; points are as the file holds them.
using ScheduleTable = std::array<std::array<int16_t, kMostWeeks + 1>, kMostTeams + 1>;
using PointsTable = std::array<std::array<float, kMostWeeks + 1>, kMostTeams + 1>;

struct Season {
  League league = league_of_1992();
  int last_week = 0;  // the last week whose scores are entered; 0 for none
  TeamTable rating{};
  TeamTable home_factor{};
  TeamTable visitor_factor{};
  std::array<std::string, kMostTeams + 1> team_name{};
  ScheduleTable schedule{};   // opponent: + when the team is host, - when it plays away, 0 no game
  PointsTable points{};     // points per week
  std::array<std::string, kMostWeeks + 1> week_label{};
  bool operator==(const Season&) const = default;
};

}  // namespace tp
