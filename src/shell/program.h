#pragma once
// The running program: the season, the session values the screens share, the
// screen being drawn and the device it is shown on.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "console/backend.h"
#include "console/screen.h"
#include "season/season.h"

namespace tp {

struct Session {
  float CURWEEK = 0;
  float CURTEAM = 0;
  int16_t MENUCHOICE = 1;
  std::string VIEWTITLE;
  std::string CENTERTEXT;
  std::string HEADERTEXT;
  float PROMPTMAX = REGWEEKS;
  int FOOTERGAP = 1;
  Key KEYIN;
  int ANSWERLEN = 0;
  // The score form's entry table: games 0..14, sides 0..2 (1 visitor, 2 host).
  std::array<std::array<float, 3>, 15> SC{};
  int PICKSDONE = 0;
  // Empty polls counted by the score form's blink; kept for the whole run.
  long blink_polls = 0;
};

struct Program {
  Program(Backend& device, std::filesystem::path season_folder)
      : backend(device), folder(std::move(season_folder)) {}

  Season season;
  Session session;
  Screen screen;
  Backend& backend;
  std::filesystem::path folder;  // where the season files and the score form are
};

}  // namespace tp
