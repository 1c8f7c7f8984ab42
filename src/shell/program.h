#pragma once
// The shell: the running program (the season, the session values that live across
// screens, the screen being drawn and its device) and, in the other headers here,
// the pieces every screen is built from: house style, keyboard, browsing, start-up
// and exit, the main menu and the help screen.
#include <cstdint>
#include <filesystem>
#include <string>

#include "console/backend.h"
#include "console/screen.h"
#include "season/season.h"

namespace tp {

// What lives from screen to screen; everything else a screen needs it is given.
struct Session {
  float current_week = 0;  // the week on view, set to last_week whenever the main menu is entered
  float current_team = 0;  // the team on view
  int16_t menu_choice = 1;  // the main menu's highlighted item
  std::string header_text;  // the page header, built at start-up
  // Empty polls counted by the score form's blink; kept for the whole run.
  long blink_polls = 0;
};

// What every screen draws on and reads its keys from, with the session values.
struct Ui {
  explicit Ui(Backend& device) : backend(device) {}

  Screen screen;
  Backend& backend;
  Session session;
};

// The running program: the screens' Ui, the season in memory and its folder. Only
// the score entry and start-up change the season; the views are given it as const.
struct Program : Ui {
  Program(Backend& device, std::filesystem::path season_folder) : Ui(device), folder(std::move(season_folder)) {}

  Season season;
  std::filesystem::path folder;  // where the season files and the score form are
  bool read_only = false;        // the folder cannot be written: the season is shown, never changed
};

}  // namespace tp
