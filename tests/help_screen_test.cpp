/*
 * Runs the help screen against a scripted keyboard and compares its text and colours with a full
 * expected copy. The expected rows come from the row table and the shade run, with the banners
 * laid over them. The harness's run returns false when the script ends while the screen still
 * waits for a key, so the tests use that result both to inspect the waiting screen and to tell
 * which keys leave it.
 */
#include "shell/help_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/fixtures.h"

namespace tp {
namespace {

using testing::bg_at;
using testing::fg_at;
using testing::ScreenHarness;

const std::string kShadeRun = std::string(77, static_cast<char>(177));

// Rows 2 to 23 as the user reads them.
const std::array<std::string, 22> kRows2To23 = {
    "  This is a football picks program.  All you do is input the scores of each",
    "  game after each week of the regular season.  TALLYPICK will then show you",
    "  important stats for each team, and predict upcoming games for you.  You can",
    "  easily make a copy of any screen you are viewing by pressing your PRTSCR key.",
    "",
    "  Each option is selected by moving the UP or DOWN arrow keys and pressing",
    "  the ENTER key, or by simply pressing the number of the option you want.",
    "",
    "  1. VIEW GAME SCHEDULES by week         5. VIEW STANDINGS of each conference",
    "  2. VIEW GAMES SCHEDULES by team        6. VIEW COMPUTER RATINGS and comments",
    "  3. VIEW SCORES of past weeks entered   7. VIEW PREDICTIONS of a certain week",
    "  4. VIEW SCORES of a particalar team    8. VIEW PREDICTIONS of a certain team",
    "",
    "  9. MAKE YOUR OWN PREDICTIONS for any week.  Here you enter actual scores",
    "  for each team (or 1 for the winner and 0 for the loser).  The computer",
    "  will then generate a DATA CODE NUMBER for you to mail in to VANTOLEX.",
    "  You could win $$$ if you beat it!  For details, read the file TALLYPIK.DOC.",
    "",
    "  ALT-E (hold down the ALT key and press E) is the way to ENTER SCORES after",
    "  a week has been played.  Follow the instructions at the bottom of each screen.",
    "",
    "  To exit the program, press the ESC key while at the MAIN MENU.",
};

// row_text gives the full 80 columns, so a shorter expected line needs trailing blanks to match;
// resize would also cut a longer one at 80.
std::string padded(std::string text) {
  text.resize(80, ' ');
  return text;
}

TEST(HelpScreen, ShowsTheWholeTextWithBothBannersAndNothingScrolled) {
  ScreenHarness help;
  // Row 25 is outside the help text, so finding it blank below shows that the previous screen was
  // cleared.
  help.program.screen.print_at(25, 1, "left over");
  EXPECT_FALSE(help.run(help_screen));  // waiting for the key that leaves
  const Screen& shown = help.shown();

  // Two blanks and 77 shade characters fill columns 1 to 79, leaving column 80 blank. Offsets
  // count from 0, so offset 32 with length 15 puts the banner in columns 33 to 47.
  std::string top = padded("  " + kShadeRun);
  top.replace(32, 15, " TALLYPICK 1.0 ");
  EXPECT_EQ(shown.row_text(1), top);
  for (int row = 2; row <= 23; ++row) EXPECT_EQ(shown.row_text(row), padded(kRows2To23[row - 2])) << row;
  std::string bottom = padded("  " + kShadeRun);
  bottom.replace(22, 36, " PRESS ANY KEY TO LEAVE THIS SCREEN ");
  EXPECT_EQ(shown.row_text(24), bottom);
  EXPECT_EQ(shown.row_text(25), std::string(80, ' '));
  // Index 19 is row 21, whose text reaches column 80, where a line wrap could push the later rows
  // down.
  EXPECT_EQ(kRows2To23[19].size(), 80u);

  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      bool banner = (row == 1 && col >= 33 && col <= 47) || (row == 24 && col >= 23 && col <= 58);
      ASSERT_EQ(bg_at(shown, row, col), banner ? kGreen : kBlue) << row << "," << col;
      ASSERT_EQ(fg_at(shown, row, col), kBrightWhite) << row << "," << col;
    }
  }
  EXPECT_EQ(help.program.screen.colour(), make_attr(kBrightWhite, kBlue));
}

TEST(HelpScreen, AKeyAlreadyWaitingDoesNotLeaveIt) {
  ScreenHarness early_only;
  early_only.keys.early("x");
  EXPECT_FALSE(early_only.run(help_screen));

  ScreenHarness early_then_key;
  // The early x is discarded and the y pressed during the wait leaves the screen.
  early_then_key.keys.early("x").key("y");
  EXPECT_TRUE(early_then_key.run(help_screen));
  EXPECT_TRUE(early_then_key.keys.script_done());
}

TEST(HelpScreen, AnyKeyLeavesIt) {
  for (Key key : {Key("\x1b"), Key("\r"), Key("q"), extended_key(scan::kF1), extended_key(scan::kDown)}) {
    ScreenHarness help;
    help.keys.key(key);
    EXPECT_TRUE(help.run(help_screen));
  }
}

}  // namespace
}  // namespace tp
