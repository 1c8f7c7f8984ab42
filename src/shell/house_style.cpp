/*
 * Draws the parts that pages share and runs their typed prompts, all on the screen of the Ui
 * passed in. Bars, footers and centred lines start from the cursor's row, so the caller must place
 * it first; titles and questions have fixed rows. Footers end in a key wait, while prompts turn a
 * typed line into a number and tell the caller where to go next.
 */
#include "shell/house_style.h"

#include <string>

#include "console/colour_roles.h"
#include "season/numbers.h"
#include "shell/keyboard.h"

namespace tp {

// A four-character year starts in column 65. No line end follows the blocks; new_page adds it.
std::string header_text(std::string_view year) {
  return "     TALLYPICK 1.0" + std::string(46, ' ') + std::string(year) + " SEASON\n" + " " +
         std::string(78, kShade);
}

void normal_colour(Ui& ui) { ui.screen.set_role(Role::Normal); }

void new_page(Ui& ui) {
  normal_colour(ui);
  ui.screen.clear();
  ui.screen.print(ui.session.header_text);
  ui.screen.newline();
}

void separator_bar(Ui& ui) {
  normal_colour(ui);
  ui.screen.print(" " + std::string(78, kShade));
  ui.screen.newline();
}

// 11 characters give 33.5 and 9 give 34.5, and both round to column 34. A title over 76 characters
// would start left of column 1.
void screen_title(Ui& ui, std::string_view title) {
  int col = round_half_even((80.0f - static_cast<float>(title.size())) / 2.0f - 1.0f);
  ui.screen.print_at(1, col, title);
}

void centered_line(Ui& ui, std::string_view text) {
  int col = round_half_even(39.0f - static_cast<float>(text.size()) / 2.0f);
  ui.screen.locate(ui.screen.row(), col);
  ui.screen.print(text);
}

Key press_any_key_line(Ui& ui) {
  ui.screen.locate(ui.screen.row(), 25);
  ui.screen.print(" PRESS ANY KEY TO CONTINUE...");
  return wait_any_key(ui);
}

namespace {
// Started on row 22 with footer_gap 1, the bar is there, row 23 is empty and the prompt goes on
// row 24.
void footer_bar(Ui& ui, int footer_gap) {
  separator_bar(ui);
  if (footer_gap == 1) ui.screen.newline();
}
}  // namespace

Key press_any_key_footer(Ui& ui, int footer_gap) {
  footer_bar(ui, footer_gap);
  return press_any_key_line(ui);
}

Key arrow_key_footer(Ui& ui, Unit unit, int footer_gap) {
  footer_bar(ui, footer_gap);
  Screen& screen = ui.screen;
  screen.locate(screen.row(), 24);
  screen.print(std::string("USE THE ARROW KEYS TO CHANGE ") + (unit == Unit::Weeks ? "WEEKS" : "TEAMS"));
  screen.newline();
  screen.locate(screen.row(), 30);
  screen.print("ANY OTHER KEY TO QUIT");
  return wait_any_key(ui);
}

PromptAnswer week_number_prompt(Ui& ui, const WeekPrompt& prompt) {
  Screen& screen = ui.screen;
  separator_bar(ui);
  screen_title(ui, prompt.title);
  screen.print_at(18, 18, "Press ENTER to return to the MAIN MENU, or");
  screen.print_at(19, 25, "ENTER THE WEEK NUMBER (1-" + plain_number(prompt.offered_max) + ") ");
  const float week = typed_value(read_typed_line(ui));

  // 0 is not out of range here, so an empty answer still reaches the main menu case below.
  if ((week < 0 || week > prompt.regular_weeks) && prompt.out_of_range == OutOfRange::StartOver) return {Prompt::StartOver, week};
  // The notice does not change the result: after the key, the typed week is still returned as an
  // answer.
  if (week > prompt.offered_max && prompt.refuses_past_max) {
    screen.set_role(Role::Warning);
    screen.newline();
    centered_line(ui, "SORRY, SCORES HAVE ONLY BEEN ENTERED THRU WEEK" + joined_number(prompt.offered_max));
    screen.newline();
    normal_colour(ui);
    screen.newline();
    press_any_key_line(ui);
  }
  if (week == 0) return {Prompt::MainMenu, week};
  return {Prompt::Answer, week};
}

// From row 12 the bar falls on row 13, above the question on rows 15 and 16. The page keeps the
// title it has.
PromptAnswer team_number_prompt(Ui& ui, OutOfRange out_of_range, int teams) {
  Screen& screen = ui.screen;
  screen.newline();
  separator_bar(ui);
  screen.newline();
  screen.print_at(15, 19, "Press ENTER to return to the MAIN MENU, or");
  screen.print_at(16, 26, "ENTER THE TEAM NUMBER (1-" + std::to_string(teams) + ") ");
  const float team = typed_value(read_typed_line(ui));

  if ((team < 0 || team > static_cast<float>(teams)) && out_of_range == OutOfRange::StartOver) {
    return {Prompt::StartOver, team};
  }
  if (team == 0) return {Prompt::MainMenu, team};
  return {Prompt::Answer, team};
}

}  // namespace tp
