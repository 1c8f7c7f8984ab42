/*
 * Imports one season from a CSV of many seasons' games. read_games_file loads the rows and lists
 * the seasons found; imported_season then checks the chosen year's rows through SeasonReader,
 * renumbers the playoff rounds, and fills the schedule, results and week labels, taking teams and
 * strengths from a shipped season. The renumbering has to come before the schedule is filled, as
 * its tables are indexed by the final week. results_text writes the results back out as CSV.
 */
#include "season/games_file.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>
#include <utility>

#include "season/games.h"
#include "season/league.h"

namespace tp {

namespace {

// Also sizes kGameTypes, whose index serves as a playoff game's offset past the last regular week.
constexpr int kPlayoffRounds = 4;

// A game's kind as the file names it: the regular season, then the playoff rounds in order.
const std::array<std::string_view, 1 + kPlayoffRounds> kGameTypes = {"REG", "WC", "DIV", "CON", "SB"};

// The file's names of a team over the years, made one: the shipped seasons name the
// Rams of Los Angeles LAR, the file LA (and STL before 2016); the Chargers were SD
// and the Raiders OAK before they moved.
std::string_view same_team(std::string_view abbreviation) {
  if (abbreviation == "LA" || abbreviation == "STL") return "LAR";
  if (abbreviation == "SD") return "LAC";
  if (abbreviation == "OAK") return "LV";
  return abbreviation;
}

// Days since 1970-01-01 of a date YYYY-MM-DD that is_date has passed (the
// days-from-civil reckoning of the proleptic Gregorian calendar).
int day_number(std::string_view date) {
  auto number = [&](size_t from, size_t digits) {
    int value = 0;
    for (size_t i = from; i < from + digits; ++i) value = value * 10 + (date[i] - '0');
    return value;
  };
  int year = number(0, 4);
  const int month = number(5, 2);
  const int day = number(8, 2);
  // Years are reckoned from March, so January and February belong to the year before and a leap
  // day falls at the year's end.
  year -= month <= 2 ? 1 : 0;
  const int era = year / 400;
  const int year_of_era = year - era * 400;
  // Days since March 1. For 1992-09-06 the month counts as 6, giving (153 * 6 + 2) / 5 = 184, and
  // 184 + 6 - 1 = 189.
  const int day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // An era is 400 years, or 146097 days; the last term makes 1970-01-01 day 0. 1992-09-06 comes to
  // 4 * 146097 + 143364 - 719468 = 8284.
  return era * 146097 + day_of_era - 719468;
}

// A week's label for the day `days` after 1970-01-01: "SEP 6".
std::string label_of_day(int days) {
  static constexpr std::array<const char*, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  // Undoes day_number step by step, with the same March-based year. Day 8284 gives era 4,
  // day_of_era 143364, year_of_era 392 and day_of_year 189, which is month_index 6 and day 6: "SEP
  // 6".
  const int shifted = days + 719468;
  const int era = shifted / 146097;
  const int day_of_era = shifted - era * 146097;
  const int year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const int day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int month_index = (5 * day_of_year + 2) / 153;
  const int day = day_of_year - (153 * month_index + 2) / 5 + 1;
  const int month = month_index < 10 ? month_index + 3 : month_index - 9;
  return std::string(kMonths[static_cast<size_t>(month - 1)]) + " " + std::to_string(day);
}

// The Sunday on or after a day (1970-01-01 was a Thursday).
int sunday_from(int days) {
  // Adding 7 before the second remainder keeps the weekday from 0 to 6 for days before 1970 too,
  // where % alone could give a negative.
  const int weekday = ((days + 4) % 7 + 7) % 7;  // 0 a Sunday
  // Day 0, a Thursday, has weekday 4 and moves on 3 days to day 3. The outer remainder leaves a
  // Sunday where it is instead of moving it a week.
  return days + (7 - weekday) % 7;
}

// One game of the season as its line gives it.
struct GameLine {
  // Points into the GamesFile's rows, which must stay in place while the line is used.
  const CsvRow* row;
  // The file's own number at first; for a playoff game it is replaced once the count of regular
  // weeks is known.
  int week;
  int kind;  // an index of kGameTypes: 0 regular
  int day;
  int away;
  int host;
  std::optional<int> away_points;
  std::optional<int> host_points;
  // Looking at one score is enough, because SeasonReader::line refuses a game that has only one.
  bool played() const { return away_points.has_value(); }
};

// Checks and converts the rows of one season against the shipped season's teams. It holds
// references to the file's path and the shipped season, so both must outlive it.
class SeasonReader {
 public:
  SeasonReader(const GamesFile& games, const Season& shipped, const ScheduleTexts& texts)
      : file_(games.file), shipped_(shipped) {
    // Keys go through same_team just as the file's names do in team(), so STL in the file finds a
    // team shipped as LAR.
    for (int t = 1; t <= shipped.league.teams; ++t) team_of_[std::string(same_team(texts.abbreviation[t]))] = t;
  }

  GameLine line(const CsvRow& row) const {
    GameLine game{&row, 0, kind(row), 0, team(row, "away_team"), team(row, "home_team"), {}, {}};
    // The kind must be known first, as it sets the limit. A playoff week may run higher because
    // its number is only checked here and then replaced.
    game.week = whole_field(row, "week", 1, game.kind == 0 ? kMostRegularWeeks : kMostWeeks + 4, file_);
    const std::string& date = field(row, "gameday", file_);
    if (!is_date(date)) throw bad_field(file_, row, "gameday", shown_input(date) + " is not a date written YYYY-MM-DD");
    game.day = day_number(date);
    if (game.away == game.host) throw bad_field(file_, row, "home_team", "a team cannot play itself");
    game.away_points = points(row, "away_score");
    game.host_points = points(row, "home_score");
    if (game.away_points.has_value() != game.host_points.has_value()) {
      throw bad_field(file_, row, game.away_points ? "home_score" : "away_score", "is empty while the other score is not");
    }
    // Checked but not kept: a game at a neutral site is stored with the file's home team as host.
    const std::string& location = field(row, "location", file_);
    if (location != "Home" && location != "Neutral" && !location.empty()) {
      throw bad_field(file_, row, "location", shown_input(location) + " is neither Home nor Neutral");
    }
    return game;
  }

 private:
  int kind(const CsvRow& row) const {
    const std::string& type = field(row, "game_type", file_);
    for (size_t i = 0; i < kGameTypes.size(); ++i) {
      if (type == kGameTypes[i]) return static_cast<int>(i);
    }
    throw bad_field(file_, row, "game_type", shown_input(type) + " is none of REG, WC, DIV, CON and SB");
  }

  int team(const CsvRow& row, const std::string& column) const {
    const std::string& abbreviation = field(row, column, file_);
    auto found = team_of_.find(std::string(same_team(abbreviation)));
    if (found == team_of_.end()) {
      throw bad_field(file_, row, column, shown_input(abbreviation) + " is no team of the league of " +
                                              shipped_.league.year + " (the shipped season it takes its teams from)");
    }
    return found->second;
  }

  std::optional<int> points(const CsvRow& row, const std::string& column) const {
    // Empty means not played, which differs from 0: a team held scoreless still has a result.
    if (field(row, column, file_).empty()) return std::nullopt;
    return whole_field(row, column, 0, 999, file_);
  }

  const std::filesystem::path& file_;
  const Season& shipped_;
  std::map<std::string, int> team_of_;
};

}  // namespace

GamesFile read_games_file(const std::filesystem::path& file) {
  GamesFile games{file,
                  read_csv(file, {"season", "game_type", "week", "gameday", "away_team", "home_team", "away_score",
                                  "home_score", "location"},
                           kMostGamesFileBytes),
                  {}};
  // Every row's season is checked here, so one unreadable season stops the whole file, while the
  // other fields wait until their year is imported.
  for (const CsvRow& row : games.rows) games.seasons.push_back(whole_field(row, "season", 1920, 2999, file));
  // unique drops only neighbouring duplicates, so the sort must come first; it also leaves the
  // seasons in ascending order.
  std::sort(games.seasons.begin(), games.seasons.end());
  games.seasons.erase(std::unique(games.seasons.begin(), games.seasons.end()), games.seasons.end());
  if (games.seasons.empty()) throw bad(file, "holds no game");
  return games;
}

ImportedSeason imported_season(const GamesFile& games, int year, const Season& shipped,
                               const ScheduleTexts& shipped_texts) {
  const std::filesystem::path& file = games.file;
  const SeasonReader reader(games, shipped, shipped_texts);
  std::vector<GameLine> lines;
  int regular_weeks = 0;
  for (const CsvRow& row : games.rows) {
    // Rows of other years are passed over before their teams and dates are read, so a fault there
    // does not stop this import.
    if (whole_field(row, "season", 1920, 2999, file) != year) continue;
    lines.push_back(reader.line(row));
    if (lines.back().kind == 0) regular_weeks = std::max(regular_weeks, lines.back().week);
  }
  const std::string season_name = "the " + std::to_string(year) + " season";
  if (regular_weeks == 0) throw bad(file, "holds no regular-season game of " + std::to_string(year));
  // The playoff rounds follow the regular weeks, whatever the file numbers them.
  for (GameLine& game : lines) {
    // With 18 regular weeks, WC (kind 1) becomes week 19 and SB (kind 4) week 22.
    if (game.kind > 0) game.week = regular_weeks + game.kind;
  }

  ImportedSeason imported;
  Season& season = imported.facts.season;
  ScheduleTexts& texts = imported.facts.texts;
  // The whole league is copied first, then the year and the week counts are replaced; the other
  // way round, the copy would undo them.
  season.league = shipped.league;
  season.league.year = std::to_string(year);
  season.league.regular_weeks = regular_weeks;
  season.league.playoff_weeks = kPlayoffRounds;
  for (int t = 1; t <= season.league.teams; ++t) {
    season.team_name[t] = shipped.team_name[t];
    season.rating[t] = shipped.rating[t];
    season.home_factor[t] = shipped.home_factor[t];
    season.visitor_factor[t] = shipped.visitor_factor[t];
    texts.full_name[t] = shipped_texts.full_name[t];
    texts.abbreviation[t] = shipped_texts.abbreviation[t];
  }
  texts.title = season.league.year + " SEASON SCHEDULE";

  // A regular game without a score while a later week has scores was not played.
  int last_played_week = 0;
  // Needs its own pass, since the rows may come in any order and the next loop compares each game
  // with the final value. Playoff scores count too.
  for (const GameLine& game : lines) {
    if (game.played()) last_played_week = std::max(last_played_week, game.week);
  }
  std::map<std::pair<int, int>, int> line_of_game;  // (team, week): its line, to name the first of two
  std::vector<bool> has_team(static_cast<size_t>(season.league.teams) + 1, false);
  std::vector<int> first_day(static_cast<size_t>(season.league.weeks()) + 1, -1);
  for (const GameLine& game : lines) {
    const CsvRow& row = *game.row;
    // An unscored game in the last played week itself is kept, as it may still be to come; so is
    // an unscored playoff game.
    if (!game.played() && game.kind == 0 && game.week < last_played_week) {
      imported.notes.push_back("week " + std::to_string(game.week) + "'s game of " + season.team_name[game.away] +
                               " at " + season.team_name[game.host] + " (" + at_line(row.line) + " of " +
                               file.filename().string() + ") has no score while later weeks have theirs: left out "
                               "as not played");
      // Skipped before anything is recorded, so the game neither takes up its teams' week nor
      // counts towards has_team.
      continue;
    }
    for (auto [team, column] : {std::pair<int, const char*>{game.away, "away_team"}, {game.host, "home_team"}}) {
      auto earlier = line_of_game.find({team, game.week});
      if (earlier != line_of_game.end()) {
        throw bad_field(file, row, column,
                        season.team_name[team] + " plays a second game in week " + std::to_string(game.week) + " of " +
                            season_name + " (its first is on " + at_line(earlier->second) + ")");
      }
      line_of_game[{team, game.week}] = row.line;
      has_team[static_cast<size_t>(team)] = true;
    }
    // Both entries must describe the same game, in the signs game_of reads: for team 3 at team 5,
    // team 5's entry is 3 and team 3's is -5.
    season.schedule[game.host][game.week] = static_cast<int16_t>(game.away);
    season.schedule[game.away][game.week] = static_cast<int16_t>(-game.host);
    int& first = first_day[static_cast<size_t>(game.week)];
    // The rows need not be in date order, so the earliest day is kept; -1 stands for no game yet.
    first = first < 0 ? game.day : std::min(first, game.day);
    if (game.played()) {
      imported.results.push_back({game.week, game.away, game.host, static_cast<float>(*game.away_points),
                                  static_cast<float>(*game.host_points)});
    }
  }
  // Catches a shipped league that does not match the year: each of its teams needs at least one
  // game that was kept.
  for (int t = 1; t <= season.league.teams; ++t) {
    if (!has_team[static_cast<size_t>(t)]) {
      throw bad(file, season_name + " has no game of " + season.team_name[t] + " (" + shipped_texts.abbreviation[t] +
                          "), a team of the league of " + shipped.league.year);
    }
  }

  // A regular week is labelled by its Sunday, a playoff round by its first day; a
  // week not scheduled yet by the week before it, a week later.
  int day = -1;
  for (int w = 1; w <= season.league.weeks(); ++w) {
    const int first = first_day[static_cast<size_t>(w)];
    if (first >= 0) {
      day = w <= regular_weeks ? sunday_from(first) : first;
    } else if (day >= 0) {
      // If the last regular week is labelled JAN 7 and the first playoff round has no games yet,
      // that round becomes JAN 14, and the next one JAN 21.
      day += 7;
    } else {
      // Reached only while no earlier week has a game, so there is no date to count on from.
      throw bad(file, season_name + " has no game in week " + std::to_string(w));
    }
    season.week_label[w] = label_of_day(day);
  }

  for (int w = 1; w <= season.league.weeks(); ++w) {
    const std::vector<Game> week_games = games_of_week(season, w);
    const bool complete = !week_games.empty() && std::all_of(week_games.begin(), week_games.end(), [&](const Game& g) {
      return result_of(imported.results, w, g) != nullptr;
    });
    // Stops at the first week with no games or a missing result, so last_complete_week ends an
    // unbroken run from week 1 even if later weeks are full.
    if (!complete) break;
    imported.last_complete_week = w;
  }
  return imported;
}

std::string results_text(const std::vector<Result>& results) {
  std::string out = "week,visitor,host,visitor_pts,host_pts\n";
  for (const Result& r : results) {
    // Teams are written as numbers, so no field needs quoting. The casts drop any fraction;
    // imported points are whole numbers from 0 to 999 and lose nothing.
    out += std::to_string(r.week) + "," + std::to_string(r.visitor) + "," + std::to_string(r.host) + "," +
           std::to_string(static_cast<int>(r.visitor_points)) + "," + std::to_string(static_cast<int>(r.host_points)) +
           "\n";
  }
  return out;
}

}  // namespace tp
