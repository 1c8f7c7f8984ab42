#include "season/facts.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "console/fatal_error.h"
#include "season/games.h"

namespace tp {

namespace {

FatalError bad(const std::filesystem::path& file, const std::string& problem) {
  return FatalError(FatalError::Kind::BadContent, file, problem);
}


using Row = std::map<std::string, std::string>;

// The fields of one CSV line; a field in double quotes may hold commas ("" is a quote).
std::vector<std::string> csv_fields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

FatalError no_column(const std::filesystem::path& file, const std::string& column) {
  return FatalError(FatalError::Kind::BadContent, file, "no column " + column);
}

// The rows of a CSV file with a header line, each row by column name. Every column
// in `needed` must be in the header: a file without one is refused at once, naming it.
std::vector<Row> read_csv(const std::filesystem::path& file, const std::vector<std::string>& needed) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw FatalError(FatalError::Kind::NotFound, file, "cannot be read");
  std::string line;
  std::vector<std::string> header;
  std::vector<Row> rows;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> fields = csv_fields(line);
    if (header.empty()) {
      header = fields;
      for (const std::string& column : needed) {
        if (std::find(header.begin(), header.end(), column) == header.end()) {
          throw no_column(file, column);
        }
      }
      continue;
    }
    if (fields.size() != header.size()) {
      throw bad(file, "a line has " + std::to_string(fields.size()) + " fields, not " +
                               std::to_string(header.size()) + ": " + line);
    }
    Row row;
    for (size_t i = 0; i < header.size(); ++i) row[header[i]] = fields[i];
    rows.push_back(row);
  }
  if (header.empty()) throw bad(file, "no header line");
  return rows;
}

// A column's field; read_csv has made sure the column is there.
const std::string& field(const Row& row, const std::string& column, const std::filesystem::path& file) {
  auto found = row.find(column);
  if (found == row.end()) throw no_column(file, column);
  return found->second;
}

int whole_field(const Row& row, const std::string& column, int low, int high, const std::filesystem::path& file) {
  const std::string& text = field(row, column, file);
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < low || value > high) {
    throw bad(file, column + " \"" + text + "\" is not a whole number " +
                             std::to_string(low) + " to " + std::to_string(high));
  }
  return static_cast<int>(value);
}

// The teams, numbered 1 to N in order, and the league's divisions from their
// conference and division columns (consecutive teams of one division make it).
// Without those columns the league has the shape of 1992.
void read_teams(const std::filesystem::path& file, Season& season, ScheduleTexts& texts) {
  std::vector<Row> rows =
      read_csv(file, {"team", "name", "full_name", "abbreviation", "rating", "home_factor", "visitor_factor"});
  const int teams = static_cast<int>(rows.size());
  if (teams < 2 || teams > kMostTeams) {
    throw bad(file, "must list 2 to " + std::to_string(kMostTeams) + " teams, not " +
                             std::to_string(teams));
  }
  const bool has_divisions = rows[0].count("conference") > 0 && rows[0].count("division") > 0;
  if (!has_divisions && teams != 28) throw no_column(file, "conference");
  season.league.teams = teams;
  if (has_divisions) season.league.divisions.clear();
  for (int t = 1; t <= teams; ++t) {
    const Row& row = rows[t - 1];
    // The team order is the conference and division layout, so it must be exactly 1 to N.
    if (whole_field(row, "team", 1, teams, file) != t) {
      throw bad(file, "teams must be listed 1 to " + std::to_string(teams) + " in order");
    }
    const std::string& name = field(row, "name", file);
    if (name.size() > 10) throw bad(file, "name longer than 10 characters: " + name);
    season.TEAMNAME[t] = name;
    season.RATING[t] = static_cast<float>(whole_field(row, "rating", -99, 999, file));
    season.HF[t] = static_cast<float>(whole_field(row, "home_factor", -99, 999, file));
    season.VF[t] = static_cast<float>(whole_field(row, "visitor_factor", -99, 999, file));
    texts.full_name[t] = field(row, "full_name", file);
    texts.abbreviation[t] = field(row, "abbreviation", file);
    if (!has_divisions) continue;
    const std::string& conference_name = field(row, "conference", file);
    if (conference_name != "NFC" && conference_name != "AFC") {
      throw bad(file, "team " + std::to_string(t) + " is in the conference \"" +
                               conference_name + "\", not NFC or AFC");
    }
    const Conference conference = conference_name == "NFC" ? Conference::NFC : Conference::AFC;
    const std::string& division = field(row, "division", file);
    std::vector<Division>& divisions = season.league.divisions;
    if (divisions.empty() || divisions.back().conference != conference || divisions.back().name != division) {
      divisions.push_back({conference, division, t, t});
    } else {
      divisions.back().last_team = t;
    }
  }
}

// The weeks in order: the regular weeks first, then the playoff weeks (a kind other
// than "regular season"); without a kind column, the last four are the playoffs.
void read_weeks(const std::filesystem::path& file, Season& season) {
  std::vector<Row> rows = read_csv(file, {"week", "label"});
  const int weeks = static_cast<int>(rows.size());
  if (weeks < 1 || weeks > kMostWeeks) {
    throw bad(file, "must list 1 to " + std::to_string(kMostWeeks) + " weeks, not " +
                             std::to_string(weeks));
  }
  int regular = 0;
  for (int w = 1; w <= weeks; ++w) {
    const Row& row = rows[w - 1];
    if (whole_field(row, "week", 1, weeks, file) != w) {
      throw bad(file, "weeks must be listed 1 to " + std::to_string(weeks) + " in order");
    }
    season.WEEKLABEL[w] = field(row, "label", file);
    auto kind = row.find("kind");
    const bool is_regular = kind == row.end() ? w <= weeks - 4 : kind->second == "regular season";
    if (is_regular && regular != w - 1) {
      throw bad(file, "week " + std::to_string(w) + " is a regular week after a playoff week");
    }
    if (is_regular) regular = w;
  }
  season.league.regular_weeks = regular;
  season.league.playoff_weeks = weeks - regular;
}

// Each game goes in twice: the host holds +visitor, the visitor -host. The season's
// year is that of its first game (1992 when the schedule has no dates).
void read_schedule(const std::filesystem::path& file, Season& season) {
  std::string first_date;
  for (const Row& row : read_csv(file, {"week", "visitor", "host"})) {
    int week = whole_field(row, "week", 1, season.league.weeks(), file);
    int visitor = whole_field(row, "visitor", 1, season.league.teams, file);
    int host = whole_field(row, "host", 1, season.league.teams, file);
    if (visitor == host || season.SCHED[visitor][week] != 0 || season.SCHED[host][week] != 0) {
      throw bad(file, "week " + std::to_string(week) + " gives team " +
                               std::to_string(visitor) + " or " + std::to_string(host) + " a second game");
    }
    season.SCHED[host][week] = static_cast<float>(visitor);
    season.SCHED[visitor][week] = -static_cast<float>(host);
    auto date = row.find("date");
    if (date != row.end() && (first_date.empty() || date->second < first_date)) first_date = date->second;
  }
  season.league.year = first_date.size() >= 4 ? first_date.substr(0, 4) : std::string(SEASON);
}

}  // namespace

SeasonFacts read_season_facts(const std::filesystem::path& folder) {
  SeasonFacts facts;
  read_teams(folder / "teams.csv", facts.season, facts.texts);
  read_weeks(folder / "weeks.csv", facts.season);
  read_schedule(folder / "schedule.csv", facts.season);
  facts.texts.title = facts.season.league.year + " SEASON SCHEDULE";
  return facts;
}

std::vector<Result> read_results(const std::filesystem::path& folder, const Season& season) {
  const std::filesystem::path file = folder / "results.csv";
  std::vector<Result> results;
  for (const Row& row : read_csv(file, {"week", "visitor", "host", "visitor_pts", "host_pts"})) {
    Result result{whole_field(row, "week", 1, season.league.weeks(), file),
                  whole_field(row, "visitor", 1, season.league.teams, file),
                  whole_field(row, "host", 1, season.league.teams, file),
                  static_cast<float>(whole_field(row, "visitor_pts", 0, 999, file)),
                  static_cast<float>(whole_field(row, "host_pts", 0, 999, file))};
    if (game_of(season, result.host, result.week) != Game{result.visitor, result.host}) {
      throw bad(file, "week " + std::to_string(result.week) + " has no game of team " +
                          std::to_string(result.visitor) + " at team " + std::to_string(result.host));
    }
    results.push_back(result);
  }
  return results;
}

}  // namespace tp
