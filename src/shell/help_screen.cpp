/*
 * Draws a full page of instructions and holds it until a key is pressed. The text runs from row 2
 * down between two shaded bars, and each bar has a label written over it once it is drawn. The
 * device gets the frame just once, inside the final wait, so the page appears complete.
 */
#include "shell/help_screen.h"

#include <array>
#include <string>
#include <string_view>

#include "console/colour_roles.h"
#include "shell/house_style.h"
#include "shell/keyboard.h"

namespace tp {

namespace {

// Rows 2 to 23, each from column 1.
constexpr std::array<std::string_view, 22> kHelpText = {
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
// Index 0 is row 2, so index 19 is row 21. Its length decides whether the cursor wraps before the
// newline in the loop below.
static_assert(kHelpText[19].size() == 80, "the row about Alt-E fills its row");

// Puts the normal colour back, so that text printed next does not take the banner's. The cursor
// has moved; callers place it again before going on.
void green_banner(Ui& ui, int row, int col, std::string_view text) {
  ui.screen.set_role(Role::Banner);
  ui.screen.print_at(row, col, text);
  normal_colour(ui);
}

}  // namespace

void help_screen(Ui& ui) {
  Screen& screen = ui.screen;
  normal_colour(ui);
  screen.clear();
  // 79 cells, one short of the row, with the label over columns 33 to 47.
  screen.print("  " + std::string(77, kShade));
  green_banner(ui, 1, 33, " TALLYPICK 1.0 ");

  screen.locate(2, 1);
  for (std::string_view line : kHelpText) {
    screen.print(line);
    screen.newline();  // after a full row the cursor already stands on the next one
  }
  // No line end after the bottom bar: the screen must not scroll.
  screen.print("  " + std::string(77, kShade));
  // 36 characters from column 23 end at column 58, so this cannot wrap or scroll either.
  green_banner(ui, 24, 23, " PRESS ANY KEY TO LEAVE THIS SCREEN ");
  wait_any_key(ui);
}

}  // namespace tp
