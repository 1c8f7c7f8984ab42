#include "app/run_program.h"

#include "entry/entry.h"
#include "shell/help_screen.h"
#include "shell/main_menu.h"
#include "shell/startup.h"
#include "views/views.h"

namespace tp {

namespace {

// The main menu's items 1 to 9; the views see the season as it is, unchanged.
void run_menu_choice(Program& program, int choice) {
  const Season& season = program.season;
  switch (choice) {
    case 1: week_schedule(program, season); break;
    case 2: team_schedule(program, season); break;
    case 3: week_scores(program, season); break;
    case 4: team_scores(program, season); break;
    case 5: division_standings(program, season); break;
    case 6: team_ratings(program, season); break;
    case 7: week_predictions(program, season); break;
    case 8: team_predictions(program, season); break;
    case 9: own_picks(program); break;
    default: break;
  }
}

}  // namespace

void run_program(Program& program) {
  title_screen(program);
  start_up(program);
  // Every screen returns here and the menu is entered afresh, so the stack never grows.
  for (;;) {
    MenuPick pick = main_menu(program, program.season, !program.read_only);
    switch (pick.action) {
      case MenuAction::Exit: return;
      case MenuAction::Help: help_screen(program); break;
      case MenuAction::ScoreEntry: score_entry(program); break;
      case MenuAction::Screen: run_menu_choice(program, pick.selected); break;
    }
  }
}

}  // namespace tp
