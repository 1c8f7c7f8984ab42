#pragma once
// The pieces every screen is drawn from: page header, titles, bars, footers, prompts.
#include <string_view>

#include "shell/program.h"

namespace tp {

constexpr char kShade = static_cast<char>(177);  // the medium shade block of the PC set

// Sets the normal colour, bright white on blue.
void normal_colour(Program& program);
// Clears the screen to blue, prints HEADERTEXT; the cursor is left at the start of row 3.
void new_page(Program& program);
// A blank and 78 shade blocks on the current row, then the start of the next row.
void separator_bar(Program& program);
// VIEWTITLE on row 1, centred over the header, in the current colour.
void screen_title(Program& program);
// CENTERTEXT centred on the current row, in the current colour.
void centered_line(Program& program);
void centered_line(Program& program, std::string_view text);  // sets CENTERTEXT first
// " PRESS ANY KEY TO CONTINUE..." from column 25 of the current row, then a key.
void press_any_key_line(Program& program);
// Separator bar, an empty row when FOOTERGAP is 1, the press-any-key line.
void press_any_key_footer(Program& program);
// Separator bar, an empty row when FOOTERGAP is 1, the arrow-key help naming WEEKS
// or TEAMS, then a key, returned and left in KEYIN.
Key arrow_key_footer(Program& program);

// What a week or team prompt asks for next.
enum class Prompt {
  Answer,     // CURWEEK / CURTEAM holds the answer
  MainMenu,   // an empty answer or 0
  StartOver,  // out of range: the calling screen starts from its beginning
};
// Below the week list (cursor at the start of row 16); the caller sets PROMPTMAX and VIEWTITLE.
Prompt week_number_prompt(Program& program);
// Below the team list (cursor at the start of row 12).
Prompt team_number_prompt(Program& program);

// Builds HEADERTEXT from SEASON.
std::string header_text();

}  // namespace tp
