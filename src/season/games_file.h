#pragma once
// The public games file: one line per game of every season since 1999, kept up to
// date by football fans as games are scheduled and played (the scores stay empty
// until a game is played). Its columns are found by name; those read here are
// season, game_type, week, gameday, away_team, home_team, away_score, home_score
// and location.
//
// A season of the file becomes a season of the program with the league of a shipped
// season (its teams numbered, named and placed in divisions as there, matched by
// abbreviation): its regular weeks are those of the file, always followed by four
// playoff weeks, whether or not the file schedules them yet.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "season/csv_file.h"
#include "season/facts.h"

namespace tp {

// The most a games file may hold: every game since 1999 takes about 3 MB today.
inline constexpr size_t kMostGamesFileBytes = 64 * 1024 * 1024;

struct GamesFile {
  std::filesystem::path file;
  std::vector<CsvRow> rows;
  std::vector<int> seasons;  // every season the file holds, oldest first
};
// Reads the file and the season of every line. Throws FatalError naming the file,
// the line and the column.
GamesFile read_games_file(const std::filesystem::path& file);

// A season of the file made a season of the program.
struct ImportedSeason {
  SeasonFacts facts;                // the league's teams, the week labels and the schedule; last week 0
  std::vector<Result> results;      // every game with its score
  int last_complete_week = 0;       // the last of the weeks from 1 on that are played in full
  std::vector<std::string> notes;   // what the import left out, one line each
};

// The season `year` of the file in the league of `shipped`, the season whose teams
// it takes (with their names, ratings and factors) and `shipped_texts`, its full
// names and abbreviations. Throws FatalError naming the file, the line and the
// column of what it cannot take: a team the shipped season does not have, a team
// playing twice in a week, a date that is no date, a score without the other.
ImportedSeason imported_season(const GamesFile& games, int year, const Season& shipped,
                               const ScheduleTexts& shipped_texts);

// The results.csv of a season's results.
std::string results_text(const std::vector<Result>& results);

}  // namespace tp
