// --import: a season folder from the public games file. The files here are written
// from the shipped seasons' facts in the games file's layout, so an imported
// shipped season can be held against the shipped one; later seasons are made up
// from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/season_folder.h"
#include "app/season_import.h"
#include "app/season_setup.h"
#include "season/facts.h"
#include "season/fatal_error.h"
#include "season/games.h"
#include "season/season_file.h"
#include "support/csv.h"
#include "support/fixtures.h"
#include "support/shipped_seasons.h"

namespace tp {
namespace {

namespace fs = std::filesystem;
using testing::file_bytes;
using testing::project_data;
using testing::TempFolder;
using testing::write_file;

// The games file's own header: many columns the program passes over.
constexpr const char* kHeader =
    "game_id,season,game_type,week,gameday,weekday,gametime,away_team,away_score,home_team,home_score,location,"
    "result,total,overtime,old_game_id,gsis,nfl_detail_id,pfr,pff,espn,ftn,away_rest,home_rest,away_moneyline,"
    "home_moneyline,spread_line,away_spread_odds,home_spread_odds,total_line,under_odds,over_odds,div_game,roof,"
    "surface,temp,wind,away_qb_id,home_qb_id,away_qb_name,home_qb_name,away_coach,home_coach,referee,stadium_id,"
    "stadium\n";

// One game as the file has it.
struct Line {
  int season;
  std::string type;
  int week;
  std::string day;
  std::string away;
  std::string home;
  std::string away_score;
  std::string home_score;
  std::string location = "Home";
};

std::string text_of(const std::vector<Line>& lines) {
  std::string out = kHeader;
  for (const Line& l : lines) {
    const std::string week = (l.week < 10 ? "0" : "") + std::to_string(l.week);
    out += std::to_string(l.season) + "_" + week + "_" + l.away + "_" + l.home + "," + std::to_string(l.season) + "," +
           l.type + "," + std::to_string(l.week) + "," + l.day + ",Sunday,13:00," + l.away + "," + l.away_score + "," +
           l.home + "," + l.home_score + "," + l.location + ",,,,,,,,,,,,,,,,,,,,,0,outdoors,\"grass, natural\"" +
           ",,,,,,,\"Coach, A\",,,,\n";
  }
  return out;
}

// The games of a shipped season's facts, as the file lists them (the Rams as LA).
std::vector<Line> lines_of_season(int year) {
  const fs::path facts = testing::season_facts(year);
  const testing::Csv teams = testing::read_csv(facts / "teams.csv");
  const testing::Csv weeks = testing::read_csv(facts / "weeks.csv");
  const testing::Csv schedule = testing::read_csv(facts / "schedule.csv");
  const testing::Csv results = testing::read_csv(facts / "results.csv");
  auto abbreviation = [&](const std::string& team) {
    const std::string a = teams.field(static_cast<size_t>(std::stoi(team) - 1), "abbreviation");
    return a == "LAR" ? std::string("LA") : a;
  };
  const std::map<std::string, std::string> types = {{"regular season", "REG"},
                                                    {"wild-card playoffs", "WC"},
                                                    {"divisional playoffs", "DIV"},
                                                    {"conference championships", "CON"},
                                                    {"championship game (neutral site)", "SB"}};
  std::vector<Line> lines;
  for (size_t g = 0; g < schedule.rows.size(); ++g) {
    const std::string week = schedule.field(g, "week");
    Line line{year, types.at(weeks.field(static_cast<size_t>(std::stoi(week) - 1), "kind")), std::stoi(week),
              schedule.field(g, "date"), abbreviation(schedule.field(g, "visitor")),
              abbreviation(schedule.field(g, "host")), "", ""};
    if (schedule.field(g, "neutral") == "1") line.location = "Neutral";
    for (size_t r = 0; r < results.rows.size(); ++r) {
      if (results.field(r, "week") == week && results.field(r, "visitor") == schedule.field(g, "visitor") &&
          results.field(r, "host") == schedule.field(g, "host")) {
        line.away_score = results.field(r, "visitor_pts");
        line.home_score = results.field(r, "host_pts");
      }
    }
    lines.push_back(line);
  }
  return lines;
}

std::vector<Line> joined(std::vector<Line> a, const std::vector<Line>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A date some days later.
std::string shifted(const std::string& day, int days) {
  int y = std::stoi(day.substr(0, 4));
  int m = std::stoi(day.substr(5, 2));
  int d = std::stoi(day.substr(8, 2)) + days;
  auto month_days = [](int year, int month) {
    const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : lengths[month - 1];
  };
  while (d > month_days(y, m)) {
    d -= month_days(y, m);
    if (++m > 12) {
      m = 1;
      ++y;
    }
  }
  char out[40];
  std::snprintf(out, sizeof out, "%04d-%02d-%02d", y, m, d);
  return out;
}

// A made-up 2021 of 18 regular weeks: 2020's weeks 52 weeks on (2021-09-09 a Thursday
// as 2020-09-10 was), a week 18 that is week 17 again a week later, and the playoffs,
// when asked for, a week later still; the scores of weeks 1 to `played`.
std::vector<Line> season_2021(int played, bool with_playoffs) {
  std::vector<Line> lines;
  for (Line line : lines_of_season(2020)) {
    line.season = 2021;
    line.day = shifted(line.day, 364);
    if (line.type != "REG") {
      if (!with_playoffs) continue;
      line.week += 1;
      line.day = shifted(line.day, 7);
    }
    if (line.week > played) line.away_score = line.home_score = "";
    lines.push_back(line);
    if (line.type == "REG" && line.week == 17) {
      Line again = line;
      again.week = 18;
      again.day = shifted(line.day, 7);
      if (again.week > played) again.away_score = again.home_score = "";
      lines.push_back(again);
    }
  }
  return lines;
}

std::string import_into(const fs::path& games, const fs::path& folder, std::optional<int> through = std::nullopt,
                        bool latest = false, std::optional<fs::path> from = std::nullopt,
                        std::optional<int> season = std::nullopt) {
  return import_folder(project_data(), ImportRequest{games, folder, season, through, latest, from});
}

// The shipped 2020, imported from its games, is the shipped season byte for byte,
// and entered through its last week it is what --new enters.
TEST(ImportSeason, AShippedSeasonIsItsShippedFiles) {
  TempFolder work;
  const fs::path games = work.path() / "games.csv";
  write_file(games, text_of(joined(lines_of_season(2019), lines_of_season(2020))));
  const std::string said = import_into(games, work.path() / "2020");
  EXPECT_NE(said.find("the 2020 season of " + games.string() + ", 32 teams, 21 weeks"), std::string::npos) << said;
  for (const char* name : {"2020.da1", "2020.da2", "2020.league", "results.csv"}) {
    EXPECT_EQ(file_bytes(work.path() / "2020" / name), file_bytes(testing::season_facts(2020) / name)) << name;
  }
  EXPECT_EQ(file_bytes(work.path() / "2020" / "SCORES16.BSV"), file_bytes(testing::source_data() / "SCORES16.BSV"));

  // An earlier season of the file, asked for by its year, entered as --new enters it.
  import_into(games, work.path() / "imported", 9, false, std::nullopt, 2019);
  make_new_folder(project_data(), "2019", work.path() / "new", 9);
  for (const char* name : {"2019.da1", "2019.da2", "2019.league"}) {
    EXPECT_EQ(file_bytes(work.path() / "imported" / name), file_bytes(work.path() / "new" / name)) << name;
  }
}

// A season the program does not ship: its teams and ratings carried from the last
// shipped season through the file's scores, as --from carries them from a folder
// of last season played through.
TEST(ImportSeason, ALaterSeasonCarriesTheRatingsOfTheSeasonsBefore) {
  TempFolder work;
  const fs::path games = work.path() / "games.csv";
  write_file(games, text_of(joined(lines_of_season(2020), season_2021(3, false))));
  const std::string said = import_into(games, work.path() / "carried", 2);
  EXPECT_NE(said.find("the 2021 season of " + games.string() + ", 32 teams, 22 weeks, weeks 1 to 2 entered"),
            std::string::npos)
      << said;

  import_into(games, work.path() / "last", std::nullopt, true, std::nullopt, 2020);
  ASSERT_EQ(load_season(work.path() / "last").last_week, 21);
  import_into(games, work.path() / "from", 2, false, work.path() / "last");
  EXPECT_EQ(file_bytes(work.path() / "carried" / "2021.da1"), file_bytes(work.path() / "from" / "2021.da1"));

  const Season season = load_season(work.path() / "carried");
  EXPECT_EQ(season.league.regular_weeks, 18);
  EXPECT_EQ(season.league.playoff_weeks, 4);
  EXPECT_EQ(season.league.year, "2021");
  EXPECT_EQ(season.team_name[1], "DALLAS");
  // Week 1 starts on Thursday 2021-09-09: its Sunday; week 18 is a week after week 17;
  // the playoffs not scheduled yet are labelled a week after the week before.
  EXPECT_EQ(season.week_label[1], "SEP 12");
  EXPECT_EQ(season.week_label[18], "JAN 9");
  EXPECT_EQ(season.week_label[19], "JAN 16");
  EXPECT_EQ(season.week_label[22], "FEB 6");
  EXPECT_TRUE(games_of_week(season, 19).empty());
}

// Run again with a newer file: the playoffs come in, their labels are corrected,
// the weeks played since are entered, the weeks entered stay as they were.
TEST(ImportSeason, ANewerFileRebuildsTheFolderAndEntersTheWeeksPlayedSince) {
  TempFolder work;
  const fs::path games = work.path() / "games.csv";
  const fs::path folder = work.path() / "2021";
  write_file(games, text_of(joined(lines_of_season(2020), season_2021(3, false))));
  import_into(games, folder, std::nullopt, true);
  ASSERT_EQ(load_season(folder).last_week, 3);
  const std::string da1 = file_bytes(folder / "2021.da1");

  write_file(games, text_of(joined(lines_of_season(2020), season_2021(22, true))));
  const std::string said = import_into(games, folder, std::nullopt, true);
  EXPECT_NE(said.find("weeks 4 to 22 entered"), std::string::npos) << said;
  const Season season = load_season(folder);
  EXPECT_EQ(season.last_week, 22);
  EXPECT_EQ(season.week_label[19], "JAN 15");  // 2020's wild-card Saturday, a year on
  EXPECT_EQ(games_of_week(season, 22).size(), 1u);
  EXPECT_NE(file_bytes(folder / "results.csv").find("22,"), std::string::npos);

  // The weeks entered are as the first import stored them.
  Season first_three;
  first_three.league = season.league;
  read_da1(first_three, da1, "2021.da1");
  for (int t = 1; t <= 32; ++t) {
    for (int w = 1; w <= 3; ++w) EXPECT_EQ(season.points[t][w], first_three.points[t][w]) << t << " " << w;
  }
}

// A regular game without a score while later weeks have theirs was not played: it is
// left out and the import says so.
TEST(ImportSeason, AGameLeftUnplayedIsLeftOut) {
  TempFolder work;
  const fs::path games = work.path() / "games.csv";
  std::vector<Line> lines = season_2021(6, false);
  auto cancelled = std::find_if(lines.begin(), lines.end(), [](const Line& l) { return l.week == 5; });
  cancelled->away_score = cancelled->home_score = "";
  write_file(games, text_of(joined(lines_of_season(2020), lines)));
  const std::string said = import_into(games, work.path() / "2021", std::nullopt, true);
  EXPECT_NE(said.find("week 5's game of"), std::string::npos) << said;
  EXPECT_NE(said.find("has no score while later weeks have theirs: left out as not played"), std::string::npos) << said;
  const Season season = load_season(work.path() / "2021");
  EXPECT_EQ(season.last_week, 6);
  const auto in_week_5 = std::count_if(lines.begin(), lines.end(), [](const Line& l) { return l.week == 5; });
  EXPECT_EQ(static_cast<long>(games_of_week(season, 5).size()), in_week_5 - 1);
}

// What cannot be imported is refused, naming the file (its line and column where
// one is at fault), and nothing is made or changed.
TEST(ImportSeason, RefusalsChangeNothing) {
  struct Case {
    const char* what;
    std::function<void(std::vector<Line>&)> damage;
    std::string message;
  };
  auto first_2021 = [](std::vector<Line>& lines) -> Line& {
    return *std::find_if(lines.begin(), lines.end(), [](const Line& l) { return l.season == 2021; });
  };
  const Case cases[] = {
      {"an unknown kind of game", [&](std::vector<Line>& l) { first_2021(l).type = "PRE"; },
       "line 271, column game_type: \"PRE\" is none of REG, WC, DIV, CON and SB"},
      {"a day that is no date", [&](std::vector<Line>& l) { first_2021(l).day = "../../x"; },
       "line 271, column gameday: \"../../x\" is not a date written YYYY-MM-DD"},
      {"a team of no league", [&](std::vector<Line>& l) { first_2021(l).home = "\x1B[2J"; },
       "line 271, column home_team: \"?[2J\" is no team of the league of 2020 (the shipped season it takes its teams from)"},
      {"one score only", [&](std::vector<Line>& l) { first_2021(l).home_score = ""; },
       "line 271, column home_score: is empty while the other score is not"},
      {"a week past the regular weeks", [&](std::vector<Line>& l) { first_2021(l).week = 19; },
       "line 271, column week: \"19\" is not a whole number 1 to 18"},
      {"a team twice in a week", [&](std::vector<Line>& l) {
         Line& first = first_2021(l);
         Line& second = *std::find_if(l.begin(), l.end(), [&](const Line& x) {
           return x.season == 2021 && x.week == first.week && x.away != first.away && x.home != first.home;
         });
         second.home = first.home;
       }, "plays a second game in week 1 of the 2021 season (its first is on line 271)"},
      {"the season between missing", [](std::vector<Line>& l) {
         l.erase(std::remove_if(l.begin(), l.end(), [](const Line& x) { return x.season == 2020; }), l.end());
       }, "lacks the season 2020 needed to carry the ratings from the shipped 2020 season to 2021"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder work;
    const fs::path games = work.path() / "games.csv";
    std::vector<Line> lines = joined(lines_of_season(2020), season_2021(3, false));
    c.damage(lines);
    write_file(games, text_of(lines));
    try {
      import_into(games, work.path() / "2021", std::nullopt, true);
      ADD_FAILURE() << "imported";
    } catch (const std::exception& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find(games.string()), std::string::npos) << error.what();
    }
    EXPECT_FALSE(fs::exists(work.path() / "2021"));
    EXPECT_EQ(std::distance(fs::directory_iterator(work.path()), fs::directory_iterator()), 1);
  }

  // A folder with weeks entered: a changed game of an entered week, or a week to
  // enter whose game has no score, leaves it as it was.
  TempFolder work;
  const fs::path games = work.path() / "games.csv";
  const fs::path folder = work.path() / "2021";
  write_file(games, text_of(joined(lines_of_season(2020), season_2021(3, false))));
  import_into(games, folder, std::nullopt, true);
  // The folder's files but its lock, which a rebuild leaves (empty) as the program does.
  auto files_of = [&] {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().filename() != ".tallypick.lock") files[entry.path().filename().string()] = file_bytes(entry.path());
    }
    return files;
  };
  const std::map<std::string, std::string> before = files_of();
  std::vector<Line> swapped = joined(lines_of_season(2020), season_2021(3, false));
  Line& game = first_2021(swapped);
  std::swap(game.away, game.home);
  std::swap(game.away_score, game.home_score);
  write_file(games, text_of(swapped));
  try {
    import_into(games, folder, std::nullopt, true);
    ADD_FAILURE() << "rebuilt";
  } catch (const SetupRefused& refused) {
    EXPECT_NE(std::string(refused.what()).find("changes week 1, already entered"), std::string::npos) << refused.what();
  }
  write_file(games, text_of(joined(lines_of_season(2020), season_2021(3, false))));
  try {
    import_into(games, folder, 5);
    ADD_FAILURE() << "entered";
  } catch (const SetupRefused& refused) {
    EXPECT_NE(std::string(refused.what()).find("--through 5: week 4's game of"), std::string::npos) << refused.what();
    EXPECT_NE(std::string(refused.what()).find("has no score in " + games.string()), std::string::npos) << refused.what();
  }
  EXPECT_EQ(files_of(), before);
}

}  // namespace
}  // namespace tp
