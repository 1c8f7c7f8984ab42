#pragma once
// The main menu: the hub every screen returns to.
#include "shell/program.h"

namespace tp {

// What the user picked at the main menu.
enum class MenuAction {
  Screen,      // run the screen of the selected item (`selected`)
  ScoreEntry,  // Alt-E (where the season can be written): current_week is the week to enter
  Help,        // F1
  Exit,        // the exit prompt was answered with Y
};
struct MenuPick {
  MenuAction action;
  int selected = 0;
};

// Enters the main menu: draws it afresh and runs its key loop until a pick. Where
// the season cannot be written, Alt-E flashes a line saying so instead.
MenuPick main_menu(Ui& ui, const Season& season, bool season_writable = true);

}  // namespace tp
