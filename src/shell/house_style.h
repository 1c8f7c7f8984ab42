#pragma once
// The pieces every screen is drawn from: page header, titles, bars, footers, prompts.
#include <string_view>

#include "shell/program.h"

namespace tp {

constexpr char kShade = static_cast<char>(177);  // the medium shade block of the PC set

// Sets the normal colours (Role::Normal, bright white on blue).
void normal_colour(Ui& ui);
// Clears the screen to blue, prints header_text; the cursor is left at the start of row 3.
void new_page(Ui& ui);
// A blank and 78 shade blocks on the current row, then the start of the next row.
void separator_bar(Ui& ui);
// title on row 1, centred over the header, in the current colour.
void screen_title(Ui& ui, std::string_view title);
// text centred on the current row, in the current colour.
void centered_line(Ui& ui, std::string_view text);
// " PRESS ANY KEY TO CONTINUE..." from column 25 of the current row, then a key (returned).
Key press_any_key_line(Ui& ui);
// Separator bar, an empty row when footer_gap is 1, the press-any-key line.
Key press_any_key_footer(Ui& ui, int footer_gap);

// What the arrow keys of a page step through.
enum class Unit { Weeks, Teams };
// Separator bar, an empty row when footer_gap is 1, the arrow-key help naming WEEKS
// or TEAMS, then a key, returned.
Key arrow_key_footer(Ui& ui, Unit unit, int footer_gap);

// What a week or team prompt asks for next.
enum class Prompt {
  Answer,     // the answer is for the calling screen
  MainMenu,   // an empty answer or 0
  StartOver,  // out of range: the calling screen starts from its beginning
};
struct PromptAnswer {
  Prompt next;
  float value;  // the typed number: current_week or current_team to be
};

// What a prompt does with an answer below 0 or past the last week of the regular
// season (or the last team).
enum class OutOfRange {
  StartOver,  // the calling screen starts over
  Answer,     // handed back as typed; the caller checks it
};
struct WeekPrompt {
  std::string_view title;
  float offered_max;  // the bound the prompt offers
  float regular_weeks;  // the season's last regular week: past it is out of range
  OutOfRange out_of_range;
  // Past offered_max, the week scores first say how far scores have been entered.
  bool refuses_past_max = false;
};
// Below the week list (cursor at the start of row 16).
PromptAnswer week_number_prompt(Ui& ui, const WeekPrompt& prompt);
// Below the team list (cursor at the start of row 12), for a league of `teams`.
PromptAnswer team_number_prompt(Ui& ui, OutOfRange out_of_range, int teams);

// Builds header_text for the season of `year`.
std::string header_text(std::string_view year);

}  // namespace tp
