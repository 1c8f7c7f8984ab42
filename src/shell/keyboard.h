#pragma once
// Reading keys and typed answers.
#include <optional>
#include <string>
#include <string_view>

#include "shell/program.h"

namespace tp {

// Shows the frame and waits for a key: a key already waiting is thrown away first.
// Returns the key pressed.
Key wait_any_key(Ui& ui);

// The main menu's key read: a key as wait_any_key reads it, a lower-case letter
// coming back in upper case. Esc comes back as it is: the menu runs the exit prompt.
Key read_menu_key(Ui& ui);
// A short typed question: the first answer_length characters of a typed line, a single
// lower-case letter in upper case. (A typed line never holds Esc.)
Key read_menu_answer(Ui& ui, int answer_length);

// A line typed at the cursor with echo, ended by Enter; the cursor then stands at
// the start of the next row. Backspace edits; the line never runs past the row.
std::string read_typed_line(Ui& ui);

// The value of a typed answer: the number it starts with, blanks, tabs and line
// feeds skipped anywhere; 0 when it does not start with a number.
float typed_value(std::string_view answer);

}  // namespace tp
