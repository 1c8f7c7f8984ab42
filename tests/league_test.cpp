// The league file: the shape of a season's league, written and read back, and every
// way a damaged one is refused with the file and the line.
#include "season/league.h"

#include <gtest/gtest.h>

#include <string>

#include "season/fatal_error.h"

namespace tp {
namespace {

// 32 teams in eight divisions of four, as since 2002.
League league_of_32() {
  League league;
  league.year = "2002";
  league.teams = 32;
  league.regular_weeks = 17;
  league.playoff_weeks = 4;
  int first = 1;
  for (Conference conference : {Conference::NFC, Conference::AFC}) {
    for (const char* name : {"EAST", "NORTH", "SOUTH", "WEST"}) {
      // The running first team gives NFC EAST 1-4, NFC NORTH 5-8 and so on up to AFC WEST 29-32.
      // The outer loop takes the NFC first because the reader refuses a league whose AFC divisions
      // come before the NFC's, so the other order would break the round trip below.
      league.divisions.push_back({conference, name, first, first + 3});
      first += 4;
    }
  }
  return league;
}

TEST(League, The1992ShapeIsTwentyEightTeamsInSixDivisions) {
  League league = league_of_1992();
  EXPECT_EQ(league.teams, 28);
  EXPECT_EQ(league.weeks(), 21);
  // The neutral week is the last playoff week: 17 regular weeks + 4 playoff weeks = 21.
  EXPECT_EQ(league.neutral_week(), 21);
  struct Case {
    int team;
    Conference conference;
    const char* division;
  };
  // The teams stand at the edges of divisions: 5 ends NFC EAST and 6 starts NFC CENTRAL, 14 ends
  // the NFC and 15 starts the AFC, 23 ends AFC CENTRAL and 24 starts AFC WEST. A range that is off
  // by one shows up here.
  for (const Case& c : {Case{1, Conference::NFC, "EAST"}, {5, Conference::NFC, "EAST"}, {6, Conference::NFC, "CENTRAL"},
                        {14, Conference::NFC, "WEST"}, {15, Conference::AFC, "EAST"}, {23, Conference::AFC, "CENTRAL"},
                        {24, Conference::AFC, "WEST"}, {28, Conference::AFC, "WEST"}}) {
    const Division* division = league.division_of(c.team);
    // Fatal, because the next two checks go through the pointer.
    ASSERT_NE(division, nullptr) << c.team;
    EXPECT_EQ(division->conference, c.conference) << c.team;
    EXPECT_EQ(division->name, c.division) << c.team;
  }
  // Teams are numbered from 1, so 0 and 29 lie just outside the league, and the lookup answers
  // with null for both.
  EXPECT_EQ(league.division_of(0), nullptr);
  EXPECT_EQ(league.division_of(29), nullptr);
}

TEST(League, ReadsBackWhatIsWritten) {
  // The 1992 shape goes out under the year 1985, so the year has to survive the trip on its own
  // and cannot be taken from the shape.
  for (const League& league : {league_of_1992("1985"), league_of_32()}) {
    EXPECT_EQ(read_league(league_text(league), "x.league"), league) << league_text(league);
  }
  const std::string text = league_text(league_of_32());
  // A round trip alone would also pass if writer and reader shared a mistake, so part of the
  // written text is pinned here.
  EXPECT_NE(text.find("\nteams 32\nregular weeks 17\nplayoff weeks 4\ndivision NFC EAST 1-4\n"), std::string::npos);
  // Comments, blank lines, CR LF and extra blanks are all read.
  League spaced = read_league("# a comment\r\n\r\nseason 1982\r\n teams   28\r\nregular weeks 9\r\nplayoff weeks 4\r\n"
                              "division NFC EAST 1-5\ndivision NFC CENTRAL 6-10\ndivision NFC WEST 11-14\n"
                              "division AFC EAST 15-19\ndivision AFC CENTRAL 20-23\ndivision AFC WEST 24-28\n",
                              "1982.league");
  // The divisions in the text are those of 1992, so the expected league differs only in its year
  // and its nine regular weeks.
  EXPECT_EQ(spaced, [] {
    League l = league_of_1992("1982");
    l.regular_weeks = 9;
    return l;
  }());
  // The neutral week follows the weeks that were read: 9 + 4 = 13.
  EXPECT_EQ(spaced.neutral_week(), 13);
  League no_playoffs = league_of_1992();
  no_playoffs.playoff_weeks = 0;
  // Without playoffs there is no neutral week, and 0 stands for that; the last regular week does
  // not take its place.
  EXPECT_EQ(no_playoffs.neutral_week(), 0);
}

TEST(League, ADamagedFileIsRefusedNamingTheFileAndTheLine) {
  const std::string head = "season 2002\nteams 8\nregular weeks 17\nplayoff weeks 4\n";
  struct Case {
    std::string text;
    std::string message;
  };
  for (const Case& c : {
           // An entry that is missing has no line, so these messages name only the file. A fault
           // within a line is reported with its number even if later entries are missing too, as
           // in the case that stops after teams 33. Where a bad line is quoted, control characters
           // become question marks and the text is cut after 40 characters, here 10 from the start
           // and 30 of the x's.
           Case{"teams 8\nregular weeks 17\nplayoff weeks 4\ndivision NFC EAST 1-4\ndivision AFC EAST 5-8\n", "the season's year is missing"},
           {"season 2002\nregular weeks 17\nplayoff weeks 4\ndivision NFC EAST 1-4\ndivision AFC EAST 5-8\n", "the number of teams is missing"},
           {"season 2002\nteams 8\nplayoff weeks 4\ndivision NFC EAST 1-4\ndivision AFC EAST 5-8\n", "the number of regular weeks is missing"},
           {"season 2002\nteams 8\nregular weeks 17\ndivision NFC EAST 1-4\ndivision AFC EAST 5-8\n", "the number of playoff weeks is missing"},
           {head, "the divisions are missing"},
           {head + "division NFC EAST 1-4\ndivision NFC WEST 4-7\n", "line 6: team 4 is in two divisions (NFC WEST)"},
           {head + "division NFC EAST 1-4\ndivision AFC EAST 6-8\n", "line 6: team 5 is in no division"},
           {head + "division NFC EAST 1-4\n", "team 5 is in no division"},
           {head + "division NFC EAST 1-4\ndivision AFC EAST 5-9\n", "the divisions hold team 9, but the league has 8 teams"},
           {head + "division NFC EAST 1-7\n", "line 5: a division holds at most 6 teams (NFC EAST)"},
           {head + "division AFC EAST 1-4\ndivision NFC EAST 5-8\n", "line 6: the NFC's divisions must come before the AFC's (NFC EAST)"},
           {head + "division XFC EAST 1-4\n", "line 5: a division's conference must be NFC or AFC, not \"XFC\""},
           {head + "division NFC EAST 4-1\n", "line 5: a division's teams must run upwards, as in 1-4"},
           {head + "division NFC EAST 1to4\n", "line 5: a division's teams must be a range such as 1-4"},
           {"season 2002\nteams 33\n", "line 2: the number of teams must be 2 to 32, not 33"},
           {"season 2002\nteams eight\n", "line 2: the number of teams is not a whole number: \"eight\""},
           {"season 2002\nregular weeks 19\n", "line 2: the number of regular weeks must be 1 to 18, not 19"},
           {"season 2002\nplayoff weeks 5\n", "line 2: the number of playoff weeks must be 0 to 4, not 5"},
           {"season 02\n", "line 1: the season must be a year of four digits"},
           {"season 2002\ncolours 16\n", "line 2: cannot be read: \"colours 16\""},
           {"season 2002\n\x1B]0;x\x07\x1B[2J" + std::string(5000, 'x') + "\n",
            "line 2: cannot be read: \"?]0;x??[2J" + std::string(30, 'x') + "…\""},
           {"season 2002\rteams \x1B[2J\r", "line 2: the number of teams is not a whole number: \"?[2J\""},
           {"season -123\n", "line 1: the season must be a year of four digits"},
           {head + "division NFC \"EAST\" 1-4\n",
            "line 5: a division's name must be one word of letters, digits or signs, not \"\"EAST\"\""},
           {head + "division NFC EAST 1-2\ndivision NFC WEST 3-4\ndivision NFC EAST 5-8\n",
            "line 7: the division NFC EAST comes twice: its teams must be listed together"},
       }) {
    try {
      read_league(c.text, "2002.league");
      // Reached only if the damaged text was accepted. It records the failure without leaving the
      // loop, so the remaining cases still run.
      ADD_FAILURE() << "read: " << c.text;
    } catch (const FatalError& error) {
      EXPECT_EQ(std::string(error.what()), "2002.league: " + c.message) << c.text;
      EXPECT_EQ(error.kind(), FatalError::Kind::BadContent);
    }
  }
  // Five divisions in one conference.
  std::string five = "season 2002\nteams 10\nregular weeks 17\nplayoff weeks 4\n";
  // Gives D0 the teams 1-2, D1 3-4 and so on up to D4 with 9-10. All ten teams are covered in
  // order, so neither a gap nor an overlap can be the cause of the refusal.
  for (int d = 0; d < 5; ++d) five += "division NFC D" + std::to_string(d) + " " + std::to_string(2 * d + 1) + "-" + std::to_string(2 * d + 2) + "\n";
  EXPECT_THROW(read_league(five, "2002.league"), FatalError);
}

}  // namespace
}  // namespace tp
