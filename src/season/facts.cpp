#include "season/facts.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "season/csv_file.h"
#include "season/fatal_error.h"
#include "season/file_reader.h"
#include "season/games.h"
#include "season/league.h"
#include "season/numbers.h"
#include "season/safe_save.h"

namespace tp {

namespace {

// The longest name a team may have on the screens, and the longest text a season file holds.
constexpr size_t kLongestName = 10;
constexpr size_t kLongestText = 255;

// The columns of a team's strength, which teams.csv may leave out when allowed.
constexpr const char* kRating = "rating";
constexpr const char* kHomeFactor = "home_factor";
constexpr const char* kVisitorFactor = "visitor_factor";

// The teams, numbered 1 to N in order, and the league's divisions from their
// conference and division columns (consecutive teams of one division make it).
// Without those columns the league has the shape of 1992.
void read_teams(const std::filesystem::path& file, Season& season, ScheduleTexts& texts, const StrengthSource& source) {
  std::vector<std::string> needed = {"team", "name", "full_name", "abbreviation"};
  if (!source.optional) needed.insert(needed.end(), {kRating, kHomeFactor, kVisitorFactor});
  std::vector<CsvRow> rows = read_csv(file, needed);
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
    const CsvRow& row = rows[t - 1];
    // The team order is the conference and division layout, so it must be exactly 1 to N.
    if (whole_field(row, "team", 1, teams, file) != t) {
      throw bad_field(file, row, "team", "teams must be listed 1 to " + std::to_string(teams) + " in order, this is " +
                                             std::to_string(t));
    }
    const std::string& name = text_field(row, "name", kLongestName, file);
    season.team_name[t] = name;
    const Strength carried = carried_strength(source.last_season, name);
    auto strength = [&](const char* column, float otherwise) {
      return row.count(column) > 0 ? static_cast<float>(whole_field(row, column, -99, 999, file)) : otherwise;
    };
    season.rating[t] = strength(kRating, carried.rating);
    season.home_factor[t] = strength(kHomeFactor, carried.home_factor);
    season.visitor_factor[t] = strength(kVisitorFactor, carried.visitor_factor);
    texts.full_name[t] = text_field(row, "full_name", kLongestText, file);
    texts.abbreviation[t] = text_field(row, "abbreviation", kLongestText, file);
    if (!has_divisions) continue;
    const std::string& conference_name = field(row, "conference", file);
    if (conference_name != "NFC" && conference_name != "AFC") {
      throw bad_field(file, row, "conference", "team " + std::to_string(t) + " is in the conference " +
                                                   shown_input(conference_name) + ", not NFC or AFC");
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
  // The league must be one the league file and the standings can hold; the fault is
  // named at the team's line where it shows.
  if (std::optional<DivisionProblem> found = has_divisions ? division_problem(season.league) : std::nullopt) {
    if (found->team >= 1 && found->team <= teams) throw bad_field(file, rows[found->team - 1], "division", found->problem);
    throw bad(file, found->problem);
  }
}

// The weeks in order: the regular weeks first, then the playoff weeks (a kind other
// than "regular season"); without a kind column, the last four are the playoffs.
void read_weeks(const std::filesystem::path& file, Season& season) {
  std::vector<CsvRow> rows = read_csv(file, {"week", "label"});
  const int weeks = static_cast<int>(rows.size());
  if (weeks < 1 || weeks > kMostWeeks) {
    throw bad(file, "must list 1 to " + std::to_string(kMostWeeks) + " weeks, not " +
                             std::to_string(weeks));
  }
  int regular = 0;
  for (int w = 1; w <= weeks; ++w) {
    const CsvRow& row = rows[w - 1];
    if (whole_field(row, "week", 1, weeks, file) != w) {
      throw bad_field(file, row, "week", "weeks must be listed 1 to " + std::to_string(weeks) + " in order, this is " +
                                             std::to_string(w));
    }
    season.week_label[w] = text_field(row, "label", kLongestText, file);
    auto kind = row.find("kind");
    const bool is_regular = kind == row.end() ? w <= weeks - 4 : kind->second == "regular season";
    if (is_regular && regular != w - 1) {
      throw bad_field(file, row, "kind", "week " + std::to_string(w) + " is a regular week after a playoff week");
    }
    if (is_regular) regular = w;
  }
  if (regular == 0) {
    throw bad(file, "has no regular week (without a kind column, the last four weeks are the playoffs)");
  }
  season.league.regular_weeks = regular;
  season.league.playoff_weeks = weeks - regular;
  if (regular > kMostRegularWeeks || weeks - regular > kMostPlayoffWeeks) {
    throw bad(file, "has " + std::to_string(regular) + " regular and " + std::to_string(weeks - regular) +
                        " playoff weeks; a season holds at most " + std::to_string(kMostRegularWeeks) + " and " +
                        std::to_string(kMostPlayoffWeeks));
  }
}

// Each game goes in twice: the host holds +visitor, the visitor -host. The season's
// year is that of its first game (1992 when the schedule has no dates).
void read_schedule(const std::filesystem::path& file, Season& season) {
  std::string first_date;
  int games = 0;
  // The line of each team's game in each week, to name the earlier one of two.
  std::map<std::pair<int, int>, int> line_of_game;
  for (const CsvRow& row : read_csv(file, {"week", "visitor", "host"})) {
    int week = whole_field(row, "week", 1, season.league.weeks(), file);
    int visitor = whole_field(row, "visitor", 1, season.league.teams, file);
    int host = whole_field(row, "host", 1, season.league.teams, file);
    if (visitor == host) throw bad_field(file, row, "host", "team " + std::to_string(host) + " cannot play itself");
    for (auto [team, column] : {std::pair<int, const char*>{visitor, "visitor"}, {host, "host"}}) {
      auto earlier = line_of_game.find({team, week});
      if (earlier != line_of_game.end()) {
        throw bad_field(file, row, column,
                        "team " + std::to_string(team) + " plays a second game in week " + std::to_string(week) +
                            " (its first is on " + at_line(earlier->second) + ")");
      }
      line_of_game[{team, week}] = row.line;
    }
    season.schedule[host][week] = static_cast<int16_t>(visitor);
    season.schedule[visitor][week] = static_cast<int16_t>(-host);
    ++games;
    auto date = row.find("date");
    if (date == row.end()) continue;
    // The year names the season's files: only a checked date may become part of a path.
    if (!is_date(date->second)) {
      throw bad_field(file, row, "date", shown_input(date->second) + " is not a date written YYYY-MM-DD");
    }
    if (first_date.empty() || date->second < first_date) first_date = date->second;
  }
  if (games == 0) throw bad(file, "holds no game");
  season.league.year = first_date.empty() ? std::string(kFirstSeasonYear) : first_date.substr(0, 4);
}

// The net points of a team's games of weeks 1 to `last_week` where it is host (or
// visitor), per game, rounded; 0 without such a game.
float net_per_game(const Season& season, int team, int last_week, bool at_home) {
  float net = 0;
  int games = 0;
  for (int week = 1; week <= last_week; ++week) {
    std::optional<Game> game = game_of(season, team, week);
    if (!game || game->hosted_by(team) != at_home) continue;
    net += season.points[team][week] - season.points[game->opponent_of(team)][week];
    ++games;
  }
  return games == 0 ? 0.0f : static_cast<float>(round_half_even(net / static_cast<float>(games)));
}

}  // namespace

Strength carried_strength(const Season* last_season, const std::string& name) {
  if (last_season == nullptr) return Strength{};
  const Season& last = *last_season;
  for (int t = 1; t <= last.league.teams; ++t) {
    if (last.team_name[t] != name) continue;
    // Only weeks entered count, and only the regular season's.
    const int last_week = std::min(last.last_week, last.league.regular_weeks);
    return Strength{last.rating[t], net_per_game(last, t, last_week, true), net_per_game(last, t, last_week, false)};
  }
  return Strength{};
}

SeasonFacts read_season_facts(const std::filesystem::path& folder) { return read_season_facts(folder, StrengthSource{}); }

SeasonFacts read_season_facts(const std::filesystem::path& folder, const StrengthSource& source) {
  SeasonFacts facts;
  read_teams(folder / "teams.csv", facts.season, facts.texts, source);
  read_weeks(folder / "weeks.csv", facts.season);
  read_schedule(folder / "schedule.csv", facts.season);
  facts.texts.title = facts.season.league.year + " SEASON SCHEDULE";
  return facts;
}

std::vector<Result> read_results(const std::filesystem::path& folder, const Season& season) {
  const std::filesystem::path file = folder / kResultsFile;
  std::vector<Result> results;
  for (const CsvRow& row : read_csv(file, {"week", "visitor", "host", "visitor_pts", "host_pts"})) {
    Result result{whole_field(row, "week", 1, season.league.weeks(), file),
                  whole_field(row, "visitor", 1, season.league.teams, file),
                  whole_field(row, "host", 1, season.league.teams, file),
                  static_cast<float>(whole_field(row, "visitor_pts", 0, 999, file)),
                  static_cast<float>(whole_field(row, "host_pts", 0, 999, file))};
    if (game_of(season, result.host, result.week) != Game{result.visitor, result.host}) {
      throw bad_line(file, row.line, "week " + std::to_string(result.week) + " has no game of team " +
                          std::to_string(result.visitor) + " at team " + std::to_string(result.host));
    }
    results.push_back(result);
  }
  return results;
}

void write_season_files(const SeasonFacts& facts, const std::filesystem::path& folder) {
  const Season& season = facts.season;
  const std::string& year = season.league.year;
  if (season.league != league_of_1992(year)) {
    const std::filesystem::path league = folder / league_file_name(year);
    read_league(league_text(season.league), league.string());  // refused here if it could not be read back
    replace_file(league, league_text(season.league), posix_file_steps());
  }
  const std::filesystem::path da1 = da1_path(folder, year);
  const std::filesystem::path da2 = da2_path(folder, year);
  replace_file(da1, da1_text(season, da1.string()), posix_file_steps());
  replace_file(da2, da2_text(season, facts.texts, da2.string()), posix_file_steps());
}

const Result* result_of(const std::vector<Result>& results, int week, const Game& game) {
  const Result* found = nullptr;
  for (const Result& result : results) {
    if (result.week == week && result.visitor == game.visitor && result.host == game.host) found = &result;
  }
  return found;
}

}  // namespace tp
