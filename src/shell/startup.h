#pragma once
// The title screen, the fixed values and loading, and the exit prompt.
#include <string>

#include "shell/program.h"

namespace tp {

// Draws the title screen and waits for a key.
void title_screen(Ui& ui);
// Sets the session's fixed values and loads the season from the program's folder.
void start_up(Program& program);
// "EXIT? (Y/N)" over the menu title. True when the user answered Y or y; the
// screen then holds the thanks lines.
bool exit_prompt(Ui& ui);
// The two thanks lines the exit prompt leaves, for the terminal after the program ends.
std::string farewell_text();

}  // namespace tp
