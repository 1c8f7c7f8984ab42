#pragma once
// Reading keys and typed answers.
#include <string>
#include <string_view>

#include "shell/program.h"

namespace tp {

// Shows the frame and waits for a key: a key already waiting is thrown away first.
// The key is returned and left in KEYIN.
Key wait_any_key(Program& program);

// The main menu's key read (and short typed questions with ANSWERLEN above 0):
// lower-case letters come back in upper case; Esc runs the exit prompt. Returns
// false when the user has chosen to leave the program.
bool read_menu_key(Program& program);

// A line typed at the cursor with echo, ended by Enter; the cursor then stands at
// the start of the next row. Backspace edits; the line never runs past the row.
std::string read_typed_line(Program& program);

// The value of a typed answer: the number it starts with, blanks, tabs and line
// feeds skipped anywhere; 0 when it does not start with a number.
float typed_value(std::string_view answer);

// The browsing rule: what the key left by the arrow-key footer asks for.
enum class Browse { Previous, Next, Leave };
Browse browse_step(const Key& key);

}  // namespace tp
