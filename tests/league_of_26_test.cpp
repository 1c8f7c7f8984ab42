// A shipped league of 26 teams, the 1970 season, through the whole program on a
// scripted keyboard, its folder laid out as --new 1970 lays it out: the team list,
// the ratings in two columns of 13, the standings of divisions of five and four, the
// score form of 13 games, and the three playoff weeks up to the championship game.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/run_program.h"
#include "app/season_setup.h"
#include "console/keys.h"
#include "console/scripted_backend.h"
#include "season/season_file.h"
#include "support/fixtures.h"
#include "support/form_shapes.h"
#include "support/games.h"

namespace tp {
namespace {

using testing::bar_row;
using testing::text_at;
using testing::trimmed_row;

// A 1970 season folder with `through` weeks entered from the real results.
class Season1970 {
 public:
  explicit Season1970(std::optional<int> through = std::nullopt) {
    make_new_folder(ShippedSeasons{testing::source_data(), true}, "1970", folder(), through);
  }
  std::filesystem::path folder() const { return parent_.path() / "1970"; }

  // The screen on view once the program has taken every key: past the title screen,
  // `keys` typed at the main menu.
  Screen after(ScriptedBackend& keys) const {
    Program program(keys, folder());
    try {
      run_program(program);
      ADD_FAILURE() << "the program ended before its keys";
    } catch (const ScriptEnded&) {
    }
    return keys.frame();
  }
  Screen after_typing(const std::string& typed) const {
    ScriptedBackend keys;
    keys.type("x" + typed);
    return after(keys);
  }

 private:
  testing::TempFolder parent_;
};

// The rows of a screen from row 1, trailing blanks left out; "~" is the shaded bar
// and rows past the last given are empty.
void expect_rows(const Screen& screen, const std::vector<std::string>& rows) {
  for (int row = 1; row <= kRows; ++row) {
    std::string expected = static_cast<size_t>(row) <= rows.size() ? rows[static_cast<size_t>(row - 1)] : "";
    if (expected == "~") expected = bar_row();
    EXPECT_EQ(trimmed_row(screen, row), expected) << "row " << row;
  }
}

TEST(LeagueOf26, TheTeamListHoldsEveryTeamInColumnsOfSeven) {
  const Screen list = Season1970().after_typing("2");
  expect_rows(list, {
      "     TALLYPICK 1.0         View A Team's Schedule               1970 SEASON",
      "~",
      "                                TEAM NUMBERS:",
      "",
      "     1   DALLAS         8  GREEN BAY     15  BOSTON        22  PITTSBURGH",
      "     2   NY GIANTS      9  MINNESOTA     16  BUFFALO       23  DENVER",
      "     3   PHILA         10  ATLANTA       17  MIAMI         24  KANSAS CTY",
      "     4   ST. LOUIS     11  LA RAMS       18  NY JETS       25  OAKLAND",
      "     5   WASHINGTON    12  N. ORLEANS    19  CINCINNATI    26  SAN DIEGO",
      "     6   CHICAGO       13  SAN FRAN      20  CLEVELAND",
      "     7   DETROIT       14  BALTIMORE     21  HOUSTON",
      "",
      "~",
      "",
      "                  Press ENTER to return to the MAIN MENU, or",
      "                         ENTER THE TEAM NUMBER (1-26)",
  });
}

TEST(LeagueOf26, TheRatingsRankTheTeamsInTwoColumnsOfThirteen) {
  const Screen ratings = Season1970().after_typing("6");
  expect_rows(ratings, {
      "     TALLYPICK 1.0         TEAM RATINGS After Week 0            1970 SEASON",
      "~",
      "                    POWER    OVERALL                     POWER    OVERALL",
      "     #  TEAM       FACTOR  PERFORMANCE    #  TEAM       FACTOR  PERFORMANCE",
      "    -----------------------------------------------------------------------",
      "     1  MINNESOTA    31    Ready To Go   14  HOUSTON      19    Ready To Go",
      "     2  KANSAS CTY   31    Ready To Go   15  NY GIANTS    18    Ready To Go",
      "     3  OAKLAND      29    Ready To Go   16  SAN FRAN     17    Ready To Go",
      "     4  DALLAS       26    Ready To Go   17  BOSTON       16    Ready To Go",
      "     5  NY JETS      25    Ready To Go   18  DENVER       16    Ready To Go",
      "     6  DETROIT      25    Ready To Go   19  ST. LOUIS    15    Ready To Go",
      "     7  LA RAMS      25    Ready To Go   20  N. ORLEANS   15    Ready To Go",
      "     8  CLEVELAND    24    Ready To Go   21  CINCINNATI   14    Ready To Go",
      "     9  BALTIMORE    23    Ready To Go   22  PHILA        14    Ready To Go",
      "    10  GREEN BAY    23    Ready To Go   23  MIAMI        13    Ready To Go",
      "    11  SAN DIEGO    21    Ready To Go   24  CHICAGO      12    Ready To Go",
      "    12  WASHINGTON   20    Ready To Go   25  BUFFALO      12    Ready To Go",
      "    13  ATLANTA      19    Ready To Go   26  PITTSBURGH    9    Ready To Go",
      "",
      "",
      "~",
      "",
      "                       PRESS ANY KEY TO RETURN TO THE MENU",
  });
}

// Both conferences: a division of five and two of four, an empty row after each of
// the first two, the footer where 1992's has it.
TEST(LeagueOf26, TheStandingsShowDivisionsOfFiveAndFourWithEmptyRowsBetween) {
  struct Division {
    const char* name;
    std::vector<std::string> teams;  // in team order, as they stand before any scores
  };
  struct Case {
    const char* conference;
    const char* typed;  // at the main menu
    std::vector<Division> divisions;
  };
  const Case cases[] = {
      {"NFC", "5",
       {{"EAST", {"DALLAS", "NY GIANTS", "PHILA", "ST. LOUIS", "WASHINGTON"}},
        {"CENTRAL", {"CHICAGO", "DETROIT", "GREEN BAY", "MINNESOTA"}},
        {"WEST", {"ATLANTA", "LA RAMS", "N. ORLEANS", "SAN FRAN"}}}},
      {"AFC", "5 ",
       {{"EAST", {"BALTIMORE", "BOSTON", "BUFFALO", "MIAMI", "NY JETS"}},
        {"CENTRAL", {"CINCINNATI", "CLEVELAND", "HOUSTON", "PITTSBURGH"}},
        {"WEST", {"DENVER", "KANSAS CTY", "OAKLAND", "SAN DIEGO"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.conference);
    const std::string conference = c.conference;
    std::vector<std::string> rows = {
        "     TALLYPICK 1.0          " + conference + " Conference Stats                1970 SEASON",
        "~",
        "  DIVISION     TEAM       WON  LOST  TIED   HOME PF  HOME PA  AWAY PF  AWAY PA",
        "  --------  ----------   ----  ----  ----   -------  -------  -------  -------",
    };
    for (const Division& division : c.divisions) {
      if (&division != &c.divisions.front()) rows.emplace_back();
      for (size_t i = 0; i < division.teams.size(); ++i) {
        // The conference beside the first team, the division's name beside the second.
        const std::string label = i == 0 ? conference : i == 1 ? division.name : "";
        rows.push_back(testing::row_of({{11 - static_cast<int>(label.size()), label}, {13, division.teams[i]},
                                        {28, "0"}, {34, "0"}, {40, "0"}, {49, "0"}, {58, "0"}, {67, "0"}, {76, "0"}}));
      }
    }
    rows.insert(rows.end(), {"", "", "~", "", "                         PRESS ANY KEY TO CONTINUE..."});
    expect_rows(Season1970().after_typing(c.typed), rows);
  }
}

// The form of 14 game rows (SCORES.BSV, its key help below the frame) holds each
// week's games from row 7; the rows under them lose their boxes.
TEST(LeagueOf26, TheScoreFormListsTheWeeksGamesOnTheFormOfFourteenRows) {
  struct Case {
    int through;  // weeks entered before
    std::vector<std::pair<std::string, std::string>> games;  // visitor, host, in the form's order
  };
  const Case cases[] = {
      {0,
       {{"DALLAS", "PHILA"},
        {"CHICAGO", "NY GIANTS"},
        {"ST. LOUIS", "LA RAMS"},
        {"WASHINGTON", "SAN FRAN"},
        {"DETROIT", "GREEN BAY"},
        {"KANSAS CTY", "MINNESOTA"},
        {"ATLANTA", "N. ORLEANS"},
        {"BALTIMORE", "SAN DIEGO"},
        {"MIAMI", "BOSTON"},
        {"DENVER", "BUFFALO"},
        {"NY JETS", "CLEVELAND"},
        {"OAKLAND", "CINCINNATI"},
        {"HOUSTON", "PITTSBURGH"}}},
      // The divisional playoffs, then the championship game.
      {14, {{"DETROIT", "DALLAS"}, {"SAN FRAN", "MINNESOTA"}, {"CINCINNATI", "BALTIMORE"}, {"MIAMI", "OAKLAND"}}},
      {16, {{"BALTIMORE", "DALLAS"}}},
  };
  for (const Case& c : cases) {
    const int week = c.through + 1;
    SCOPED_TRACE("week " + std::to_string(week));
    const Season1970 season(c.through == 0 ? std::nullopt : std::optional<int>(c.through));
    ScriptedBackend keys;
    keys.type("x").extended(scan::kAltE);
    const Screen form = season.after(keys);
    const std::string heading = "1970 SEASON  WEEK " + std::to_string(week);
    EXPECT_EQ(text_at(form, 3, 31, static_cast<int>(heading.size())), heading);
    const int games = static_cast<int>(c.games.size());
    for (int row = 7; row <= 20; ++row) {
      SCOPED_TRACE("row " + std::to_string(row));
      if (row < 7 + games) {
        const auto& [visitor, host] = c.games[static_cast<size_t>(row - 7)];
        EXPECT_EQ(text_at(form, row, 24, 10), (visitor + "          ").substr(0, 10));
        EXPECT_EQ(text_at(form, row, 46, 10), (host + "          ").substr(0, 10));
        EXPECT_EQ(form.at(row, 34).ch, 0xB3);  // the boxes' sides
        EXPECT_EQ(form.at(row, 44).ch, 0xB3);
      } else {
        EXPECT_EQ(text_at(form, row, 23, 34), std::string(34, ' '));
        EXPECT_TRUE(testing::blanked_row(form, row));  // no boxes
      }
    }
    EXPECT_EQ(form.at(21, 21).ch, 0xC0);  // the frame closes under the 14th row
    EXPECT_NE(trimmed_row(form, 22).find("ARROWS, ENTER, TAB = MOVE"), std::string::npos);
    EXPECT_NE(trimmed_row(form, 24).find("ALT-S = SAVE"), std::string::npos);
  }
}

// The championship game is week 17, the last of three playoff weeks: once it is
// stored Alt-E opens no other week, and the week scores reach it by the arrows.
TEST(LeagueOf26, ThePlayoffsEndWithTheChampionshipGameInWeekSeventeen) {
  const Season1970 season(16);
  ScriptedBackend keys;
  keys.type("x").extended(scan::kAltE).extended(scan::kAltR).extended(scan::kAltS).extended(scan::kAltE);
  const Screen menu = season.after(keys);
  EXPECT_EQ(load_season(season.folder()).last_week, 17);
  EXPECT_EQ(text_at(menu, 1, 35, 9), "MAIN MENU");
  EXPECT_NE(testing::screen_text(menu).find("SCORES ARE UPDATED THROUGH WEEK 17"), std::string::npos);
  EXPECT_NE(testing::screen_text(menu).find("REGULAR SEASON IS OVER"), std::string::npos);

  // The week list takes the regular weeks; the arrows go on into the playoffs.
  ScriptedBackend to_the_final;
  to_the_final.type("x314\r");
  for (int week = 15; week <= 17; ++week) to_the_final.extended(scan::kRight);
  const Screen final_score = season.after(to_the_final);
  const std::string title = " SCORES FOR WEEK 17 - JAN 17 ";
  EXPECT_EQ(text_at(final_score, 1, 28, static_cast<int>(title.size())), title);
  EXPECT_EQ(trimmed_row(final_score, 6), testing::row_of({{27, "BALTIMORE    16   13  DALLAS"}}));
  EXPECT_EQ(trimmed_row(final_score, 7), "");
}

}  // namespace
}  // namespace tp
