/*
 * Plays the Own Picks screen from the week prompt to the data code it shows, then reads the code
 * off the screen. The code is the week, a dash and a number with one bit for each game row of the
 * form: game 1 is the lowest bit, and a set bit means the host was picked. Typed scores decide
 * only which side is ahead, ties go to the host, and rows without a game stay set. The first tests
 * use the fixture's own form with 14 rows; the later ones repeat the rules with the shipped forms
 * for leagues of other sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "entry/entry.h"
#include "season/games.h"
#include "support/fixtures.h"
#include "support/form_shapes.h"
#include "support/score_form_fixture.h"
#include "support/shapes.h"

namespace tp {
namespace {

using testing::FormHarness;
using testing::text_at;

const Key kTabKey = ordinary_key(kTab);
const Key kAltD = extended_key(scan::kAltD);
const Key kAltQ = extended_key(scan::kAltQ);

// Own picks from the menu (choice 9): the week typed at the prompt, then `keys` on the form.
struct Picks {
  explicit Picks(Season season = testing::round_robin_season()) : form(std::move(season)) {
    form.program.session.menu_choice = 9;
    // The tests mostly pick week 5 or later, beyond the last scored week, as a user would.
    form.program.season.last_week = 3;
  }
  // Runs until the script ends; true when the screen returned to the menu.
  bool run(const std::string& answer, const std::vector<Key>& keys, bool key_after_code = true) {
    form.keys.type(answer + "\r");
    for (const Key& key : keys) form.keys.key(key);
    if (key_after_code) form.keys.type(" ");
    return form.run([](Program& program) { own_picks(program); });
  }
  // Nine cells, so a short number is followed by dots, as in 5-0......
  std::string code() const { return text_at(form.shown(), 8, 66, 9); }
  FormHarness form;
};

// The visitor picked in `games` games in a row: 1 for the visitor, 0 for the host.
std::vector<Key> visitor_picks(int games) {
  // Each score has one digit, so Tab is needed to go on to the next field. Every game takes four
  // keys and leaves the cursor at the visitor of the next game.
  std::vector<Key> keys;
  for (int g = 0; g < games; ++g) {
    keys.push_back(ordinary_key('1'));
    keys.push_back(kTabKey);
    keys.push_back(ordinary_key('0'));
    keys.push_back(kTabKey);
  }
  return keys;
}

TEST(OwnPicks, AltDAtOnceGivesEveryHostPick) {
  Picks picks;
  Season before = picks.form.program.season;
  EXPECT_TRUE(picks.run("5", {kAltD}));
  const Screen& shown = picks.form.shown();
  EXPECT_EQ(text_at(shown, 6, 60, 18), "YOUR DATA CODE IS:");
  // Fourteen games with every host picked set all 14 bits: 2^14 - 1 = 16383.
  EXPECT_EQ(picks.code(), "5-16383..");
  EXPECT_EQ(testing::fg_at(shown, 8, 66), kBrightWhite);
  EXPECT_EQ(testing::bg_at(shown, 8, 66), kBlue);
  EXPECT_EQ(text_at(shown, 24, 25, 29), " PRESS ANY KEY TO CONTINUE...");
  // The form stays in view under the code.
  EXPECT_EQ(text_at(shown, 1, 29, 20), " USER's PREDICTIONS ");
  EXPECT_EQ(text_at(shown, 7, 24, 4), "TEAM");
  EXPECT_EQ(text_at(shown, 3, 49, 1), "5");
  EXPECT_EQ(picks.form.program.session.menu_choice, 9);
  // Nothing of the picks reaches the season (column 0 holds the form's game slots, no week).
  for (int t = 1; t <= kTeams; ++t)
    for (int w = 1; w <= kWeeks; ++w) EXPECT_EQ(picks.form.program.season.points[t][w], before.points[t][w]);
  EXPECT_EQ(picks.form.program.season.rating, before.rating);
  EXPECT_EQ(picks.form.program.season.last_week, 3);
}

TEST(OwnPicks, WaitsForAKeyAfterTheCode) {
  Picks picks;
  // With no key left after the code the screen does not return, which shows that it really waits.
  EXPECT_FALSE(picks.run("5", {kAltD}, false));
  EXPECT_EQ(picks.code(), "5-16383..");
}

TEST(OwnPicks, CodeHasOneBitPerGameForTheHost) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    const char* code;
  };
  // The visitor's score comes first in each pair. Two digits fill a field and move on by
  // themselves, so only the one-digit scores need Tab. The visitor wins games 4 and 5, which
  // clears the bits 8 and 16: 16383 - 24 = 16359.
  std::vector<Key> sides = {ordinary_key('1'), ordinary_key('7'), ordinary_key('2'), ordinary_key('4'),  // 17-24
                            ordinary_key('0'), kTabKey, ordinary_key('1'), kTabKey,                    // 0-1
                            ordinary_key('3'), kTabKey, ordinary_key('3'), kTabKey,                    // 3-3
                            ordinary_key('1'), kTabKey, ordinary_key('0'), kTabKey,                    // 1-0
                            ordinary_key('2'), ordinary_key('4'), ordinary_key('1'), ordinary_key('7')};  // 24-17
  for (const Case& c : {Case{"visitor picked in game 1", visitor_picks(1), "5-16382.."},
                        Case{"visitor picked everywhere", visitor_picks(14), "5-0......"},
                        Case{"margins do not count, ties go to the host", sides, "5-16359.."}}) {
    Picks picks;
    std::vector<Key> keys = c.keys;
    keys.push_back(kAltD);
    EXPECT_TRUE(picks.run("5", keys)) << c.name;
    EXPECT_EQ(picks.code(), c.code) << c.name;
  }
}

TEST(OwnPicks, RowsTheWeekDoesNotUseCountAsHostPicks) {
  // Week 6 with one game out: 13 games, so the bit of game 14 stays set.
  Picks picks(testing::season_with_idle_teams(6, {1}));
  // Clears the 13 lowest bits, 8191 in all, and leaves 16383 - 8191 = 8192.
  std::vector<Key> keys = visitor_picks(13);
  keys.push_back(kAltD);
  EXPECT_TRUE(picks.run("6", keys));
  EXPECT_EQ(picks.code(), "6-8192...");
  Picks untouched(testing::season_with_idle_teams(6, {1}));
  EXPECT_TRUE(untouched.run("6", {kAltD}));
  EXPECT_EQ(untouched.code(), "6-16383..");
}

TEST(OwnPicks, WeekNumberTakesOneOrTwoDigits) {
  struct Case { const char* answer; const char* code; };
  // The week need not be whole: 7.5 is taken as week 8, and the code shows the rounded number.
  for (auto [answer, code] : {Case{"9", "9-16383.."}, {"10", "10-16383."}, {"17", "17-16383."},
                              {"7.5", "8-16383.."}, {"1", "1-16383.."}}) {
    Picks picks;
    EXPECT_TRUE(picks.run(answer, {kAltD})) << answer;
    EXPECT_EQ(picks.code(), code) << answer;
  }
}

TEST(OwnPicks, AltQGivesNoCode) {
  Picks picks;
  // A score typed before Alt-Q is thrown away with the form. No blank is scripted, so the return
  // also shows that nothing waits for a key.
  EXPECT_TRUE(picks.run("5", {ordinary_key('3'), kAltQ}, false));
  EXPECT_NE(text_at(picks.form.shown(), 6, 60, 18), "YOUR DATA CODE IS:");
  EXPECT_EQ(picks.form.program.session.menu_choice, 9);
}

TEST(OwnPicks, WeeksOutsideTheRegularSeasonGoBackToTheMenu) {
  // Text that is no number and an empty answer count as outside too. 17.2 is refused although 17
  // is the nearest week, so rounding does not bring an answer back into the range.
  for (const char* answer : {"18", "25", "-3", "0", "", "abc", "0.4", "17.2"}) {
    Picks picks;
    EXPECT_TRUE(picks.run(answer, {}, false)) << answer;
    EXPECT_NE(text_at(picks.form.shown(), 1, 29, 20), " USER's PREDICTIONS ") << answer;
    EXPECT_EQ(picks.form.program.session.menu_choice, 9) << answer;
  }
}

TEST(OwnPicks, PromptAsksForARegularSeasonWeek) {
  Picks picks;
  // Scores that already reach into the playoffs must not widen the range offered, which stays
  // 1-17.
  picks.form.program.season.last_week = 20;
  picks.run("", {}, false);
  EXPECT_EQ(testing::trimmed_row(picks.form.shown(), 1).substr(25, 27), " Make Your Own Predictions ");
  EXPECT_NE(testing::screen_text(picks.form.shown()).find("ENTER THE WEEK NUMBER (1-17)"), std::string::npos);
}

TEST(OwnPicks, EachUseStartsFromZero) {
  Picks picks;
  std::vector<Key> keys = visitor_picks(3);
  keys.push_back(kAltD);
  EXPECT_TRUE(picks.run("5", keys));
  // The visitor in games 1 to 3 clears 1 + 2 + 4: 16383 - 7 = 16376. The second use gets every bit
  // back, so no score was left on the form.
  EXPECT_EQ(picks.code(), "5-16376..");
  picks.form.program.session.menu_choice = 9;
  EXPECT_TRUE(picks.run("5", {kAltD}));
  EXPECT_EQ(picks.code(), "5-16383..");
}

// --- Leagues of every shape ----------------------------------------------------------------

// Own picks on a season of a shape, on the shipped forms.
struct ShapePicks : Picks {
  ShapePicks(const testing::Shape& shape, std::initializer_list<int> teams_off, int week)
      : Picks(season(shape, teams_off, week)) {
    // Has to happen before run(), so that the screen finds the shipped forms in the fixture's
    // folder.
    testing::copy_shipped_forms(form.folder.path());
  }
  // Static because it is called to build the argument for the base class, before there is an
  // object.
  static Season season(const testing::Shape& shape, std::initializer_list<int> teams_off, int week) {
    Season season = testing::season_of(testing::league_of(shape), 3);
    for (int team : teams_off) testing::give_week_off(season, week, team);
    return season;
  }
  // The code as shown, without the blanks of the form after it.
  std::string shown_code() const {
    std::string text = text_at(form.shown(), 8, 66, 15);
    return text.substr(0, text.find(' '));
  }
};

// Every host picked: one bit per row of the league's form.
int every_host(int teams) {
  // Written out as numbers to check the formulas in the cases below independently. The rows are
  // half the teams, rounded down, so 30 and 31 teams both have 15 rows and 2^15 - 1 = 32767. An
  // unlisted size gives -1, which no code can equal.
  switch (teams) {
    case 26: return 8191;
    case 28: return 16383;
    case 30:
    case 31: return 32767;
    case 32: return 65535;
    default: return -1;
  }
}

TEST(OwnPicksShapes, CodeHasABitForEveryRowOfTheLeaguesForm) {
  struct Case {
    const char* name;
    std::initializer_list<int> teams_off;
    int visitor_games;  // the visitor picked in the first games
    bool last_game_visitor;
    // The code from the rows of the league's form and the games of the week.
    int (*code)(int rows, int games);
  };
  // Each formula starts from all rows set and takes away the visitor's games. With 16 rows and 14
  // games, the visitor everywhere gives 65536 - 16384 = 49152: only the two unused rows at the top
  // stay set. The 99 means all games and is cut to the real number below.
  const Case cases[] = {
      {"Alt-D at once", {}, 0, false, [](int rows, int) { return (1 << rows) - 1; }},
      {"the visitor everywhere", {}, 99, false, [](int rows, int games) { return (1 << rows) - (1 << games); }},
      {"the visitor in the last game", {}, 0, true,
       [](int rows, int games) { return (1 << rows) - 1 - (1 << (games - 1)); }},
      // The rows of the two games taken out still count as host picks.
      {"the visitor everywhere, two games out", {1, 2}, 99, false,
       [](int rows, int games) { return (1 << rows) - (1 << games); }},
  };
  for (const testing::Shape& shape : testing::kShapes) {
    for (int week : {1, shape.regular_weeks}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(shape.year) + " week " + std::to_string(week) + ": " + c.name);
        ShapePicks picks(shape, c.teams_off, week);
        // Counted after the weeks off were given, so it can be smaller than the number of rows.
        const int games = static_cast<int>(games_of_week(picks.form.program.season, week).size());
        const int rows = testing::game_rows_of(shape);
        std::vector<Key> keys = visitor_picks(std::min(c.visitor_games, games));
        if (c.last_game_visitor) {
          // From the first field the two keys step backwards around the form, past the last game's
          // host to its visitor, and the 1 puts that visitor ahead. Only the bit of the last game
          // is cleared.
          keys = {extended_key(scan::kLeft), extended_key(scan::kShiftTab), ordinary_key('1')};
        }
        keys.push_back(kAltD);
        EXPECT_TRUE(picks.run(std::to_string(week), keys));
        EXPECT_EQ(picks.shown_code(), std::to_string(week) + "-" + std::to_string(c.code(rows, games)));
        // Where no visitor was picked, the formula must agree with the written-out number for this
        // league size.
        if (c.visitor_games == 0 && !c.last_game_visitor) {
          EXPECT_EQ(c.code(rows, games), every_host(shape.teams));
        }
        EXPECT_EQ(text_at(picks.form.shown(), 6, 60, 18), "YOUR DATA CODE IS:");
      }
    }
  }
}

TEST(OwnPicksShapes, CoverTheRegularWeeks) {
  for (const testing::Shape& shape : testing::kShapes) {
    SCOPED_TRACE(shape.year);
    ShapePicks last(shape, {}, 1);
    EXPECT_TRUE(last.run(std::to_string(shape.regular_weeks), {kAltD}));
    EXPECT_EQ(last.shown_code(), std::to_string(shape.regular_weeks) + "-" + std::to_string(every_host(shape.teams)));
    // One week further, the same shape is turned away at the prompt, so the limit comes from the
    // league and not from a fixed 17.
    ShapePicks past(shape, {}, 1);
    EXPECT_TRUE(past.run(std::to_string(shape.regular_weeks + 1), {}, false));
    EXPECT_NE(text_at(past.form.shown(), 1, 29, 20), " USER's PREDICTIONS ");
  }
}

}  // namespace
}  // namespace tp
