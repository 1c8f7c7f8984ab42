/*
 * Runs the main menu against a scripted keyboard and checks the screen it draws, the pick it
 * returns and the session values it leaves behind. A test builds a MenuHarness for a number of
 * scored weeks, queues keys and calls run(), which is true when the menu returned a pick and false
 * when the script ran out while it still waited for a key. Program and keyboard live on in the
 * harness, so a second run() continues from the bar position the first one left. Frames kept at
 * each pause show what was on view only briefly, such as a red notice.
 */
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "shell/help_screen.h"
#include "support/fixtures.h"
#include "support/games.h"

namespace tp {
namespace {

using testing::bg_at;
using testing::fg_at;
using testing::round_robin_after;
using testing::round_robin_season;
using testing::ScreenHarness;
using testing::text_at;
using testing::trimmed_row;

const std::string kBar = testing::bar_row();
// Both tables are indexed by item number, 1 to 9, and entry 0 only fills the place. The rows skip
// 6, 9 and 12, which are the blank rows between the groups of the menu.
constexpr std::array<int, 10> kItemRow = {0, 4, 5, 7, 8, 10, 11, 13, 14, 15};
constexpr std::array<int, 10> kLabelLength = {0, 7, 7, 7, 7, 11, 18, 7, 7, 7};

// The main menu on a scripted keyboard: run() enters it once and keeps the pick.
struct MenuHarness : ScreenHarness {
  explicit MenuHarness(int last_week = 5) : ScreenHarness(round_robin_after(last_week)) {}
  std::optional<MenuPick> pick;
  bool season_writable = true;
  // Hides the base class's run(), so a test that wants another screen on the same program has to
  // call ScreenHarness::run by its full name.
  bool run() {
    // Clears the pick of an earlier run, which would otherwise still be there after a run in which
    // the menu never returned.
    pick.reset();
    return ScreenHarness::run([this](Program& p) { pick = main_menu(p, p.season, season_writable); });
  }
};

// An 80x25 page built up from texts at positions, to compare a screen against.
struct Page {
  // Row 0 is unused, so the index is the screen row from 1 to 25.
  std::array<std::string, 26> rows;
  Page() { rows.fill(std::string(80, ' ')); }
  Page& put(int row, int col, const std::string& text) {
    // Columns count from 1 and string positions from 0. The text overwrites as many characters as
    // it has, which keeps the row at 80 only if it ends by column 80; a longer text would lengthen
    // the row and make the comparison fail.
    rows[row].replace(static_cast<size_t>(col - 1), text.size(), text);
    return *this;
  }
};

// The first argument is the status text itself and the second its column on row 19. Only that row
// and the Alt-E line on row 20 vary with the scores; everything else on the page is fixed.
Page menu_page(const std::string& status_at_col, int status_col, const std::string& alt_e_line) {
  Page page;
  page.put(1, 1, "     TALLYPICK 1.0").put(1, 34, " MAIN MENU ").put(1, 65, "1992 SEASON");
  page.put(2, 1, kBar).put(3, 65, "F1 for HELP");
  page.put(4, 25, "SCHEDULES").put(4, 35, "   1. BY WEEK").put(5, 35, "   2. BY TEAM");
  page.put(7, 28, "SCORES").put(7, 35, "   3. BY WEEK").put(8, 35, "   4. BY TEAM");
  page.put(10, 25, "STANDINGS").put(10, 35, "   5. BY DIVISION").put(11, 35, "   6. BY COMPUTER RATING");
  page.put(13, 23, "PREDICTIONS").put(13, 35, "   7. BY WEEK").put(14, 35, "   8. BY TEAM");
  page.put(15, 35, "   9. BY USER").put(17, 1, kBar);
  page.put(19, status_col, status_at_col).put(20, 22, alt_e_line);
  page.put(22, 15, "USE THE ARROW KEYS AND 'ENTER' TO SELECT YOUR CHOICE").put(23, 31, "PRESS 'ESC' TO EXIT");
  return page;
}

void expect_page(const Screen& screen, const Page& page) {
  for (int row = 1; row <= kRows; ++row) EXPECT_EQ(screen.row_text(row), page.rows[row]) << "row " << row;
}

// The colour every cell should have: the menu's roles by position.
void expect_menu_colours(const Screen& screen, int status_col, int status_length, int alt_e_length,
                         int bar_item) {
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      // The bar covers the label but not the number before it. Item 1 is written from column 35 as
      // three blanks, the digit, a point and a blank, so its label fills columns 41 to 47.
      bool on_bar = row == kItemRow[bar_item] && col >= 41 && col < 41 + kLabelLength[bar_item];
      // Bright white is the default, and the lines below override it for the coloured texts. Their
      // widths are the lengths of the texts in menu_page, so a changed wording there needs a
      // changed width here.
      int fg = kBrightWhite;
      if (row == 3 && col >= 65 && col < 76) fg = kYellow;
      if (row == 19 && col >= status_col && col < status_col + status_length) fg = kLightBlue;
      if (row == 20 && col >= 22 && col < 22 + alt_e_length) fg = kGreen;
      if (row == 22 && col >= 15 && col < 15 + 52) fg = kYellow;
      if (row == 23 && col >= 31 && col < 31 + 19) fg = kYellow;
      bool blank = screen.at(row, col).ch == ' ';
      ASSERT_EQ(bg_at(screen, row, col), on_bar ? kGreen : kBlue) << row << "," << col;
      // The text colour of a blank cell cannot be seen, so it is checked only on the bar, where
      // the blank inside a label such as BY WEEK must match its neighbours.
      if (!blank || on_bar) {
        ASSERT_EQ(fg_at(screen, row, col), fg) << row << "," << col;
      }
    }
  }
}

TEST(MainMenuLayout, EveryTextAndColourByHowFarScoresGo) {
  struct Case {
    int last_week;
    std::string status;
    int status_col;
    std::string alt_e_line;
  };
  // The cases sit on the limits: no scores at all, the first week, one and two digits, week 16
  // with one regular week to go, week 17 when the Alt-E line changes, and a playoff week after
  // that.
  for (const Case& c : {
           Case{0, " NO SCORES HAVE BEEN ENTERED ", 26, "PRESS ALT-E TO ENTER SCORES FOR WEEK 1 "},
           Case{1, " SCORES ARE UPDATED THROUGH WEEK 1 ", 23, "PRESS ALT-E TO ENTER SCORES FOR WEEK 2 "},
           Case{5, " SCORES ARE UPDATED THROUGH WEEK 5 ", 23, "PRESS ALT-E TO ENTER SCORES FOR WEEK 6 "},
           Case{16, " SCORES ARE UPDATED THROUGH WEEK 16 ", 23, "PRESS ALT-E TO ENTER SCORES FOR WEEK 17 "},
           Case{17, " SCORES ARE UPDATED THROUGH WEEK 17 ", 23, "       REGULAR SEASON IS OVER       "},
           Case{19, " SCORES ARE UPDATED THROUGH WEEK 19 ", 23, "       REGULAR SEASON IS OVER       "},
       }) {
    SCOPED_TRACE(c.last_week);
    MenuHarness menu(c.last_week);
    // A value that fits none of the cases, so the check at the end proves that the menu itself
    // sets the current week to the last scored one.
    menu.program.session.current_week = 12;
    EXPECT_FALSE(menu.run());  // waits for a key
    const Screen& shown = menu.shown();
    expect_page(shown, menu_page(c.status, c.status_col, c.alt_e_line));
    expect_menu_colours(shown, c.status_col, static_cast<int>(c.status.size()),
                        static_cast<int>(c.alt_e_line.size()), 1);
    EXPECT_EQ(menu.program.session.current_week, c.last_week);
  }
}

TEST(MainMenuLayout, ClearsWhateverTheLastScreenLeftAndKeepsTheBarWhereItWas) {
  MenuHarness menu;
  // Red on black, so cells that were blanked but kept their old background would fail the colour
  // check as well.
  menu.program.screen.set_colour(kLightRed, kBlack);
  menu.program.screen.print_at(16, 1, "left over from a screen");
  menu.program.screen.print_at(25, 1, "and here");
  menu.program.session.menu_choice = 7;
  menu.run();
  const Screen& shown = menu.shown();
  EXPECT_EQ(trimmed_row(shown, 16), "");
  EXPECT_EQ(trimmed_row(shown, 25), "");
  // 35 and 39 are the lengths of the status and Alt-E texts for week 5, the harness's default.
  expect_menu_colours(shown, 23, 35, 39, 7);
}

TEST(MainMenuLayout, AChoiceBeyondTheItemsLeavesTheBarOnItemNine) {
  MenuHarness menu;
  menu.program.session.menu_choice = 10;
  menu.run();
  // The stored choice is corrected too, not just the bar that is drawn.
  EXPECT_EQ(menu.program.session.menu_choice, 9);
  EXPECT_EQ(bg_at(menu.shown(), 15, 41), kGreen);
}

// Which item rows carry the green bar.
std::string bar_items(const Screen& screen) {
  std::string items;
  for (int item = 1; item <= 9; ++item) {
    // Each green row adds its number, so two bars at once give a text such as 12 and no bar gives
    // an empty one. Comparing with a single digit therefore also proves that no old bar was left
    // behind.
    if (bg_at(screen, kItemRow[item], 41) == kGreen) items += std::to_string(item);
  }
  return items;
}

TEST(MainMenuKeys, ArrowsMoveTheBarAndWrapWithoutRunningAnything) {
  struct Case {
    int start;
    std::vector<int> arrows;
    int end;
  };
  // Down from 9 goes to 1 and up from 1 goes to 9. Nine steps down from item 1 pass every item and
  // end on 1 again.
  for (const Case& c : {Case{1, {scan::kDown}, 2}, Case{1, {scan::kUp}, 9}, Case{9, {scan::kDown}, 1},
                        Case{7, {scan::kUp}, 6}, Case{3, {scan::kDown, scan::kDown, scan::kUp}, 4},
                        Case{1, std::vector<int>(9, scan::kDown), 1}}) {
    MenuHarness menu;
    menu.program.session.menu_choice = static_cast<int16_t>(c.start);
    for (int arrow : c.arrows) menu.keys.extended(arrow);
    EXPECT_FALSE(menu.run());
    EXPECT_EQ(menu.program.session.menu_choice, c.end);
    EXPECT_EQ(bar_items(menu.shown()), std::to_string(c.end));
    EXPECT_EQ(menu.keys.pauses(), 0);
    // The bar is the item a reader is told is selected.
    EXPECT_EQ(menu.shown().selection(), (Selection{kItemRow[c.end], 41, kLabelLength[c.end]}));
  }
}

TEST(MainMenuKeys, TheSelectedItemGoesWithTheMenuOnceAnotherScreenIsDrawn) {
  MenuHarness menu;
  // F1 ends the menu's run, so the blank stays in the script and serves as the key that closes the
  // help screen in the second run.
  menu.keys.extended(scan::kF1).type(" ");
  ASSERT_TRUE(menu.run());
  // The menu has already returned, but its page is still the one on the screen, so the selection
  // must still be there.
  EXPECT_EQ(menu.shown().selection(), (Selection{kItemRow[1], 41, kLabelLength[1]}));
  ASSERT_TRUE(menu.ScreenHarness::run([](Program& p) { help_screen(p); }));
  EXPECT_EQ(menu.shown().selection(), Selection{});
}

TEST(MainMenuKeys, UpThenEnterRunsTheItemAbove) {
  MenuHarness menu;
  menu.program.session.menu_choice = 7;
  menu.keys.extended(scan::kUp).key("\r");
  ASSERT_TRUE(menu.run());
  EXPECT_EQ(menu.pick->action, MenuAction::Screen);
  EXPECT_EQ(menu.pick->selected, 6);
  // Only a digit brings a pause. With the arrows and Enter the bar is already in view before the
  // item runs.
  EXPECT_EQ(menu.keys.pauses(), 0);
}

TEST(MainMenuKeys, ADigitMovesTheBarPausesAndRunsItsScreen) {
  for (int digit = 1; digit <= 9; ++digit) {
    SCOPED_TRACE(digit);
    MenuHarness menu(5);
    menu.keys.type(std::to_string(digit));
    ASSERT_TRUE(menu.run());
    EXPECT_EQ(menu.pick->action, MenuAction::Screen);
    EXPECT_EQ(menu.pick->selected, digit);
    EXPECT_EQ(menu.program.session.menu_choice, digit);
    ASSERT_EQ(menu.keys.pauses(), 1);
    // The moved bar is on view during the pause.
    EXPECT_EQ(bar_items(menu.keys.paused_frames().back()), std::to_string(digit));
  }
}

TEST(MainMenuKeys, KeysTheMenuDoesNotUseAreIgnored) {
  MenuHarness untouched;
  untouched.run();
  const Screen expected = untouched.shown();

  MenuHarness menu;
  // 0 is among these keys because no item has that number. Enter is left out, since it would run
  // an item.
  menu.keys.type("0aQz!. -+\t").key(ordinary_key(kBackspace));
  for (int code : {scan::kLeft, scan::kRight, scan::kDel, scan::kAltS, scan::kShiftTab, 60, 19})
    menu.keys.extended(code);
  EXPECT_FALSE(menu.run());
  EXPECT_TRUE(menu.shown() == expected);
  EXPECT_EQ(menu.keys.pauses(), 0);

  // Enter after all the ignored keys still runs item 1, so none of them moved the bar or was kept
  // for later.
  menu.keys.key("\r");
  ASSERT_TRUE(menu.run());
  EXPECT_EQ(menu.pick->selected, 1);
}

TEST(MainMenuKeys, F1AndQuestionMarkOpenTheHelp) {
  for (bool f1 : {true, false}) {
    MenuHarness menu;
    if (f1) menu.keys.extended(scan::kF1);
    else menu.keys.type("?");
    ASSERT_TRUE(menu.run());
    EXPECT_EQ(menu.pick->action, MenuAction::Help);
  }
}

TEST(MainMenuKeys, AltEInAFolderThatCannotBeWrittenFlashesTheReasonAndStays) {
  // Week 0 and week 17 give the two wordings of the Alt-E line, and each has to come back after
  // the flash.
  for (int last_week : {0, 17}) {
    SCOPED_TRACE(last_week);
    MenuHarness menu(last_week);
    menu.season_writable = false;
    menu.keys.extended(scan::kAltE);
    EXPECT_FALSE(menu.run());  // still at the menu, waiting for the next key
    ASSERT_EQ(menu.keys.pauses(), 1);
    const Screen& flashed = menu.keys.paused_frames().back();
    // The notice is 40 characters wide and starts at column 21, one column to the left of the
    // Alt-E line. Putting back only the Alt-E text would leave column 21 red, which is why that
    // cell is checked on its own below.
    EXPECT_EQ(text_at(flashed, 20, 21, 40), " THIS SEASON'S FOLDER CANNOT BE WRITTEN ");
    for (int col = 21; col <= 60; ++col) ASSERT_EQ(testing::fg_at(flashed, 20, col), kLightRed) << col;
    // Then the Alt-E line as it was, in green.
    const std::string alt_e = last_week == 0 ? "PRESS ALT-E TO ENTER SCORES FOR WEEK 1" : "       REGULAR SEASON IS OVER";
    EXPECT_EQ(trimmed_row(menu.shown(), 20), std::string(21, ' ') + alt_e);
    EXPECT_EQ(testing::fg_at(menu.shown(), 20, 22), kGreen);
    EXPECT_EQ(testing::fg_at(menu.shown(), 20, 21), kBrightWhite);
    // The week moves on only when score entry really follows.
    EXPECT_EQ(menu.program.session.current_week, last_week);
  }
}

TEST(MainMenuKeys, AltEAsksForTheNextWeekAndChangesNoScores) {
  // Weeks 17 and 20 show that Alt-E goes on working in the playoffs, although the line on the
  // screen then says that the regular season is over. After week 20 it asks for week 21.
  for (int last_week : {0, 5, 17, 20}) {
    SCOPED_TRACE(last_week);
    MenuHarness menu(last_week);
    // One score that differs from the generated season, so resetting the points to that season
    // would be noticed.
    menu.program.season.points[3][1] = 24;
    const Season before = menu.program.season;
    menu.keys.extended(scan::kAltE);
    ASSERT_TRUE(menu.run());
    EXPECT_EQ(menu.pick->action, MenuAction::ScoreEntry);
    EXPECT_EQ(menu.program.session.current_week, last_week + 1);
    EXPECT_EQ(menu.program.season.points, before.points);
  }
}

TEST(MainMenuKeys, AltEAfterTheLastWeekOfTheTablesIsIgnored) {
  // Week 21 is the last of 17 regular and 4 playoff weeks, so there is no week 22 to enter.
  MenuHarness menu(21);
  const Season before = menu.program.season;
  menu.keys.extended(scan::kAltE);
  EXPECT_FALSE(menu.run());
  EXPECT_TRUE(menu.program.season == before);
  EXPECT_EQ(menu.program.session.current_week, 21);
  menu.keys.key("\r");
  ASSERT_TRUE(menu.run());
  EXPECT_EQ(menu.pick->action, MenuAction::Screen);
}

// Fits only the notice for a season without scores, which takes 29 characters from column 26. The
// colour is read cell by cell, so a notice recoloured only in part fails.
void expect_status_colour(const Screen& screen, int fg) {
  for (int col = 26; col < 26 + 29; ++col) ASSERT_EQ(fg_at(screen, 19, col), fg) << col;
  EXPECT_EQ(text_at(screen, 19, 26, 29), " NO SCORES HAVE BEEN ENTERED ");
}

TEST(MainMenuNoScores, TheScoreScreensFlashTheNoticeInsteadOfRunning) {
  for (char digit : {'3', '4'}) {
    SCOPED_TRACE(digit);
    MenuHarness menu(0);
    menu.keys.type(std::string(1, digit));
    EXPECT_FALSE(menu.run());  // still in the menu, waiting for the next key
    EXPECT_EQ(menu.program.session.menu_choice, digit - '0');
    // One pause for the moved bar, one for the red notice; then back to light blue.
    ASSERT_EQ(menu.keys.pauses(), 2);
    const Screen& flashed = menu.keys.paused_frames().back();
    expect_status_colour(flashed, kLightRed);
    EXPECT_EQ(bar_items(flashed), std::string(1, digit));
    expect_status_colour(menu.shown(), kLightBlue);
  }
}

TEST(MainMenuNoScores, EnterOnTheScoresItemFlashesAgainAndOtherItemsStillRun) {
  MenuHarness menu(0);
  menu.keys.type("3").key("\r");
  EXPECT_FALSE(menu.run());
  // Two pauses come from the digit, for the moved bar and the notice. Enter adds only the notice,
  // because the bar is already on item 3.
  EXPECT_EQ(menu.keys.pauses(), 3);
  expect_status_colour(menu.keys.paused_frames().back(), kLightRed);
  expect_status_colour(menu.shown(), kLightBlue);

  // From item 3 up to item 2, a schedule, which needs no scores and therefore runs.
  menu.keys.extended(scan::kUp).key("\r");
  ASSERT_TRUE(menu.run());
  EXPECT_EQ(menu.pick->selected, 2);
}

TEST(MainMenuExit, DecliningLeavesMainMenuOneColumnLeftAndTheMenuRunning) {
  // A digit as the answer is not a menu key either.
  for (Key answer : {Key("n"), Key("N"), Key("\r"), Key("\x1b"), Key("2"), extended_key(scan::kF1)}) {
    MenuHarness menu;
    menu.keys.key("\x1b").key(answer);
    EXPECT_FALSE(menu.run());
    const Screen& shown = menu.shown();
    // The title is first drawn with its M in column 35 and comes back with it in column 34. The
    // blanks after it matter too: the question reached column 44, and its last two characters
    // would otherwise remain behind the shorter title.
    EXPECT_EQ(text_at(shown, 1, 33, 16), " MAIN MENU      ");
    EXPECT_EQ(text_at(shown, 1, 34, 9), "MAIN MENU");
    // The Esc itself was ignored: Enter now runs the highlighted item.
    menu.keys.key("\r");
    ASSERT_TRUE(menu.run());
    EXPECT_EQ(menu.pick->action, MenuAction::Screen);
    // Still item 1, so the answer 2 was used up by the question and did not move the bar.
    EXPECT_EQ(menu.pick->selected, 1);
  }
}

TEST(MainMenuExit, TheQuestionStandsOverTheTitleAndAKeyAlreadyWaitingIsNoAnswer) {
  MenuHarness menu;
  // The Y is already waiting when the question appears. It must be dropped, or a key struck too
  // soon would end the program; the menu therefore still waits for an answer.
  menu.keys.key("\x1b").early("Y");
  EXPECT_FALSE(menu.run());
  EXPECT_EQ(text_at(menu.shown(), 1, 34, 11), "EXIT? (Y/N)");
  EXPECT_EQ(fg_at(menu.shown(), 1, 34), kBrightWhite);
}

TEST(MainMenuExit, YesLeavesTheThanksOnTheScreen) {
  for (const char* yes : {"Y", "y"}) {
    MenuHarness menu;
    menu.keys.key("\x1b").type(yes);
    ASSERT_TRUE(menu.run());
    EXPECT_EQ(menu.pick->action, MenuAction::Exit);
    const Screen& shown = menu.shown();
    EXPECT_EQ(trimmed_row(shown, 1), "");
    EXPECT_EQ(trimmed_row(shown, 2), " Thanks for trying out this program.");
    EXPECT_EQ(trimmed_row(shown, 3), " Good luck against the computer!");
    for (int row = 4; row <= kRows; ++row) EXPECT_EQ(trimmed_row(shown, row), "") << row;
  }
}

TEST(MainMenuHelp, TheMenuAfterTheHelpIsTheSameAsBefore) {
  MenuHarness menu(5);
  menu.keys.extended(scan::kDown).extended(scan::kDown).extended(scan::kF1);
  ASSERT_TRUE(menu.run());
  ASSERT_EQ(menu.pick->action, MenuAction::Help);
  // A copy, because the help screen and the second menu draw over the program's screen.
  const Screen before = menu.program.screen;
  menu.keys.type("x");
  ASSERT_TRUE(menu.ScreenHarness::run(help_screen));
  // The script is empty now, so the menu draws itself and waits, and the comparison sees a page
  // that no key has changed.
  EXPECT_FALSE(menu.run());
  EXPECT_TRUE(menu.shown() == before);
  EXPECT_EQ(bar_items(menu.shown()), "3");
}

}  // namespace
}  // namespace tp
