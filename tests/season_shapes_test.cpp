// Season folders of any shape: the year from the folder's files, the league file
// beside them, the season files sized to the league and read back byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/fatal_error.h"
#include "engine/engine.h"
#include "season/games.h"
#include "season/league.h"
#include "season/season_file.h"
#include "support/fixtures.h"

namespace tp {
namespace {

using testing::file_bytes;
using testing::TempFolder;
using testing::write_file;

// A league of `teams` in divisions of four (the last one takes what is left).
League league_of(const std::string& year, int teams, int regular_weeks, int playoff_weeks) {
  League league;
  league.year = year;
  league.teams = teams;
  league.regular_weeks = regular_weeks;
  league.playoff_weeks = playoff_weeks;
  const char* names[] = {"EAST", "NORTH", "SOUTH", "WEST"};
  int first = 1;
  for (Conference conference : {Conference::NFC, Conference::AFC}) {
    const int last_of_conference = conference == Conference::NFC ? teams / 2 : teams;
    for (int d = 0; d < 4 && first <= last_of_conference; ++d) {
      int last = d == 3 ? last_of_conference : std::min(first + 3, last_of_conference);
      league.divisions.push_back({conference, names[d], first, last});
      first = last + 1;
    }
  }
  return league;
}

// Every team named and rated, a round robin in every week (circle method; with an
// odd number of teams one has the week off), points in the entered weeks: the host
// scores 12, the visitor none.
Season season_of(const League& league, float lastweek) {
  Season season;
  season.league = league;
  season.LASTWEEK = lastweek;
  const int teams = league.teams;
  const int n = teams % 2 == 0 ? teams : teams + 1;
  for (int t = 1; t <= teams; ++t) {
    season.TEAMNAME[t] = "TEAM" + std::to_string(t);
    season.RATING[t] = static_cast<float>(15 + t % 9);
    season.HF[t] = static_cast<float>(t % 5) - 2;
    season.VF[t] = static_cast<float>(t % 3) - 1;
  }
  for (int w = 1; w <= league.weeks(); ++w) {
    season.WEEKLABEL[w] = "W" + std::to_string(w);
    const int round = (w - 1) % (n - 1);
    for (int i = 0; i < n / 2; ++i) {
      const int a = i == 0 ? n : (round + i) % (n - 1) + 1;
      const int b = (round + n - 1 - i) % (n - 1) + 1;
      if (a > teams || b > teams) continue;  // the week off
      season.SCHED[a][w] = static_cast<float>(b);
      season.SCHED[b][w] = -static_cast<float>(a);
      if (w <= lastweek) season.SCORES[a][w] = 12;
    }
  }
  return season;
}

// The season's three files in a folder, as the season tool writes them.
void write_season(const Season& season, const std::filesystem::path& folder, bool with_league_file = true) {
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

std::string message_of(const std::filesystem::path& folder) {
  try {
    load_season(folder);
  } catch (const FatalError& error) {
    return error.what();
  }
  return "";
}

TEST(SeasonShapes, EveryShapeIsReadBackByteForByte) {
  struct Case {
    const char* year;
    int teams, regular, playoff;
  };
  for (const Case& c : {Case{"1985", 28, 16, 4}, {"1982", 28, 9, 4}, {"1987", 28, 15, 4}, {"1993", 28, 18, 4},
                        {"1996", 30, 17, 4}, {"2000", 31, 17, 4}, {"2010", 32, 17, 4}, {"2025", 32, 18, 4},
                        {"2030", 2, 1, 0}}) {
    SCOPED_TRACE(c.year);
    TempFolder folder;
    const Season written = season_of(league_of(c.year, c.teams, c.regular, c.playoff), 1);
    write_season(written, folder.path());
    EXPECT_EQ(season_year(folder.path()), c.year);
    const Season read = load_season(folder.path());
    EXPECT_EQ(read.league, written.league);
    EXPECT_EQ(read.RATING, written.RATING);
    EXPECT_EQ(read.SCHED, written.SCHED);
    EXPECT_EQ(read.SCORES, written.SCORES);
    EXPECT_EQ(read.TEAMNAME, written.TEAMNAME);
    EXPECT_EQ(read.WEEKLABEL, written.WEEKLABEL);
    // Saved again, the first file is the same bytes.
    const std::string before = file_bytes(da1_path(folder.path(), c.year));
    save_season(read, folder.path());
    EXPECT_EQ(file_bytes(da1_path(folder.path(), c.year)), before);
    // Every game of every week once, in both teams' entries.
    for (int w = 1; w <= c.regular + c.playoff; ++w) {
      EXPECT_EQ(games_of_week(read, w).size(), static_cast<size_t>(c.teams / 2)) << "week " << w;
    }
  }
}

TEST(SeasonShapes, AFolderWithoutALeagueFileHasThe1992Shape) {
  TempFolder folder;
  Season written = season_of(league_of_1992("1985"), 0);
  write_season(written, folder.path(), false);
  Season read = load_season(folder.path());
  EXPECT_EQ(read.league, league_of_1992("1985"));
  EXPECT_EQ(read.SCHED, written.SCHED);
}

TEST(SeasonShapes, TheEngineFollowsTheLeague) {
  // Team 32 hosts every week and wins each by 12; its week-21 visitor has lost its
  // away games by 12. Where week 21 is a playoff week like any other the host's
  // share counts: 20 + 6 against 20 - 6. Where it is the last week, at a neutral
  // site, it does not, and the figures name the winner by one point.
  for (int playoff_weeks : {4, 3}) {
    Season season = season_of(league_of("2025", 32, 18, playoff_weeks), 21);
    for (int t = 1; t <= 32; ++t) season.RATING[t] = 20;
    const Prediction at_home = predict(season, 32, 21, 21);
    ASSERT_GT(at_home.OPP, 0) << playoff_weeks;
    EXPECT_EQ(at_home.PS, playoff_weeks == 4 ? 12.0f : 1.0f) << playoff_weeks;
  }
  Season season = season_of(league_of("2025", 32, 18, 4), 0);
  for (int t = 1; t <= 32; ++t) season.RATING[t] = 20;
  // Team 32 is a team of this league; a 33rd is none.
  EXPECT_NE(predict(season, 32, 1, 1).OPP, 0);
  EXPECT_EQ(predict(season, 33, 1, 1).OPP, 0);
  // Every team with a game moves, the 29th to 32nd included.
  season.LASTWEEK = 0;
  for (int t = 1; t <= 32; ++t) season.SCORES[t][1] = season.SCHED[t][1] > 0 ? 40 : 0;
  TeamTable after = updated_ratings(season, 1);
  for (int t = 29; t <= 32; ++t) EXPECT_NE(after[t], 20) << t;
}

TEST(SeasonShapes, ADamagedOrDisagreeingFolderIsNamed) {
  const Season season = season_of(league_of("2010", 32, 17, 4), 2);
  struct Case {
    const char* name;
    void (*damage)(const std::filesystem::path& folder);
    std::string message;  // after the folder's path and "/"
  };
  const Case cases[] = {
      {"two seasons in one folder", [](const std::filesystem::path& f) { write_file(f / "1992.da2", "x"); },
       ": holds two seasons, 1992 and 2010; a season folder holds one"},
      {"the league of another year",
       [](const std::filesystem::path& f) { write_file(f / "2010.league", league_text(league_of("2011", 32, 17, 4))); },
       "/2010.league: is the league of 2011, not of the season 2010"},
      {"a league smaller than the files",
       [](const std::filesystem::path& f) { write_file(f / "2010.league", league_text(league_of("2010", 30, 17, 4))); },
       "/2010.da1: item 98 (the points of team 1 in week 6) is not a number: \"TEAM1\""},
      {"a league larger than the files",
       [](const std::filesystem::path& f) { write_file(f / "2010.league", league_text(league_of("2010", 32, 18, 4))); },
       "/2010.da1: item 120 (the points of team 1 in week 22) is not a number: \"TEAM2\""},
      {"more in the file than the league holds",
       [](const std::filesystem::path& f) {
         write_file(f / "2010.da1", file_bytes(f / "2010.da1") + "TEAM33, 1, 2\r\n");
       },
       "/2010.da1: holds more than the 801 items of a league of 32 teams and 21 weeks (as 2010.league says)"},
      {"a damaged league file",
       [](const std::filesystem::path& f) { write_file(f / "2010.league", "season 2010\nteams 32\n"); },
       "/2010.league: the number of regular weeks is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    write_season(season, folder.path());
    c.damage(folder.path());
    EXPECT_EQ(message_of(folder.path()), folder.path().string() + c.message);
  }
}

}  // namespace
}  // namespace tp
