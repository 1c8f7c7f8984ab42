#pragma once
// The season: in memory (this header), its games (games.h) and its two files
// (season_file.h). The tables are fixed-size, indexed from 0, single-precision floats.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tp {

constexpr int kTeams = 28;
constexpr int kWeeks = 21;

// Fixed values of the season and the engine.
constexpr float REGWEEKS = 17;
constexpr std::string_view SEASON = "1992";
constexpr std::string_view USERNAME = "USER";
constexpr float FACTORWEIGHT = 0.5f;
constexpr int16_t MARGINSTEP = 13;
constexpr float EARLYWEEKS = 5;

using TeamTable = std::array<float, kTeams + 1>;
using WeekTable = std::array<std::array<float, kWeeks + 1>, kTeams + 1>;  // [team][week]

struct Season {
  float LASTWEEK = 0;
  TeamTable RATING{};
  TeamTable HF{};
  TeamTable VF{};
  std::array<std::string, kTeams + 1> TEAMNAME{};
  WeekTable SCHED{};   // opponent: + when the team is host, - when it plays away, 0 no game
  WeekTable SCORES{};  // points per week; week 0 is the score form's per-team game slot
  std::array<std::string, kWeeks + 1> WEEKLABEL{};
};

enum class Conference { NFC, AFC };
enum class Division { East, Central, West };

// Conference and division follow from the team number alone.
Conference conference_of(int team);
Division division_of(int team);

}  // namespace tp
