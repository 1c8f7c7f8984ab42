#include "shell/main_menu.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "console/colour_roles.h"
#include "season/numbers.h"
#include "shell/house_style.h"
#include "shell/keyboard.h"
#include "shell/startup.h"

namespace tp {

namespace {

constexpr int kItems = 9;
constexpr int kItemColumn = 41;  // the labels the bar redraws
constexpr int kLineColumn = 35;  // "   1. BY WEEK": the label starts at column 41
constexpr int kStatusRow = 19;
constexpr int kAltERow = 20;
constexpr int kBarPauseMs = 150;  // long enough to see the moved bar or the flashed notice
constexpr const char* kNoScores = " NO SCORES HAVE BEEN ENTERED ";
// Alt-E in a season folder that cannot be written.
constexpr std::string_view kReadOnly = " THIS SEASON'S FOLDER CANNOT BE WRITTEN ";
constexpr int kReadOnlyColumn = 21;

// The item labels the highlight bar redraws, 1 to 9 (0 is no item).
const std::array<std::string, kItems + 1> kMenuItems = {
    "",
    "BY WEEK",     "BY TEAM",                                // schedules
    "BY WEEK",     "BY TEAM",                                // scores
    "BY DIVISION", "BY COMPUTER RATING",                     // standings
    "BY WEEK",     "BY TEAM",    "BY " + std::string(kUserName),  // predictions
};
constexpr std::array<int, kItems + 1> kItemRow = {0, 4, 5, 7, 8, 10, 11, 13, 14, 15};

struct GroupLabel {
  int row;
  int col;
  const char* text;
};
constexpr std::array<GroupLabel, 4> kGroups = {{
    {4, 25, "SCHEDULES"}, {7, 28, "SCORES"}, {10, 25, "STANDINGS"}, {13, 23, "PREDICTIONS"}}};

class MainMenu {
 public:
  MainMenu(Ui& ui, const Season& season, bool season_writable)
      : ui_(ui), screen_(ui.screen), season_(season), season_writable_(season_writable) {}

  void draw() {
    const Season& season = season_;
    new_page(ui_);
    ui_.session.current_week = season.last_week;
    screen_title(ui_, " MAIN MENU ");

    screen_.set_role(Role::Hint);
    screen_.print_at(3, 65, "F1 for HELP");

    normal_colour(ui_);
    for (const GroupLabel& group : kGroups) screen_.print_at(group.row, group.col, group.text);
    for (int item = 1; item <= kItems; ++item) {
      screen_.print_at(kItemRow[item], kLineColumn, "   " + std::to_string(item) + ". " + kMenuItems[item]);
    }
    screen_.locate(17, 1);
    separator_bar(ui_);

    screen_.set_role(Role::MenuStatus);
    if (season.last_week > 0) {
      screen_.print_at(kStatusRow, 23, " SCORES ARE UPDATED THROUGH WEEK" + free_number(season.last_week));
    } else {
      screen_.print_at(kStatusRow, 26, kNoScores);
    }

    screen_.set_role(Role::Hint);
    screen_.print_at(22, 15, "USE THE ARROW KEYS AND 'ENTER' TO SELECT YOUR CHOICE");
    screen_.print_at(23, 31, "PRESS 'ESC' TO EXIT");

    draw_alt_e_line();
    normal_colour(ui_);
    draw_bar(true);
  }

  MenuPick run_keys() {
    Session& session = ui_.session;
    for (;;) {
      const Key key = read_menu_key(ui_);
      if (key.size() == 1) {
        // Esc opens the exit prompt; declined, the Esc is ignored as any other key.
        if (key[0] == kEsc) {
          if (exit_prompt(ui_)) return {MenuAction::Exit};
          continue;
        }
        if (key[0] == kEnter) {
          if (auto pick = dispatch(session.menu_choice)) return *pick;
          continue;
        }
        // F1 is taken by many terminals, so "?" opens the help as well.
        if (key[0] == '?') return {MenuAction::Help};
        int selected = key[0] >= '1' && key[0] <= '9' ? key[0] - '0' : 0;
        if (selected == 0) continue;
        move_bar(selected);
        pause();
        if (auto pick = dispatch(selected)) return *pick;
        continue;
      }
      switch (scan_code(key)) {
        case scan::kF1: return {MenuAction::Help};
        case scan::kDown: move_bar(session.menu_choice == kItems ? 1 : session.menu_choice + 1); break;
        case scan::kUp: move_bar(session.menu_choice == 1 ? kItems : session.menu_choice - 1); break;
        case scan::kAltE:
          if (auto pick = start_score_entry()) return *pick;
          break;
        default: break;
      }
    }
  }

 private:
  // Draws item menu_choice highlighted or normally.
  void draw_bar(bool highlighted) {
    if (highlighted) {
      screen_.set_role(Role::Highlight);
    } else {
      normal_colour(ui_);
    }
    int item = ui_.session.menu_choice;
    screen_.print_at(kItemRow[item], kItemColumn, kMenuItems[item]);
    normal_colour(ui_);
    screen_.select(highlighted ? Selection{kItemRow[item], kItemColumn, static_cast<int>(kMenuItems[item].size())} : Selection{});
  }

  void move_bar(int to) {
    draw_bar(false);
    ui_.session.menu_choice = static_cast<int16_t>(to);
    draw_bar(true);
  }

  void draw_alt_e_line() {
    screen_.set_role(Role::AltELine);
    if (season_.last_week < season_.league.regular_weeks) {
      screen_.print_at(kAltERow, 22, "PRESS ALT-E TO ENTER SCORES FOR WEEK" + free_number(season_.last_week + 1.0f));
    } else {
      screen_.print_at(kAltERow, 22, "       REGULAR SEASON IS OVER       ");
    }
  }

  void pause() {
    ui_.backend.show(screen_);
    ui_.backend.pause(kBarPauseMs);
  }

  // The screen to run, or nothing when the choice is refused with the flashed notice.
  std::optional<MenuPick> dispatch(int selected) {
    bool score_screen = selected == 3 || selected == 4;
    if (season_.last_week == 0 && score_screen) {
      screen_.set_role(Role::Warning);
      screen_.print_at(kStatusRow, 26, kNoScores);
      pause();
      // The status colour stays set until the bar is next drawn.
      screen_.set_role(Role::MenuStatus);
      screen_.print_at(kStatusRow, 26, kNoScores);
      return std::nullopt;
    }
    return MenuPick{MenuAction::Screen, selected};
  }

  std::optional<MenuPick> start_score_entry() {
    // The season ends with its last week: there is no week after it to enter.
    if (season_.last_week + 1 > season_.league.weeks()) return std::nullopt;
    if (!season_writable_) {
      // Flashed over the Alt-E line, as the refused score screens flash theirs.
      screen_.set_role(Role::Warning);
      screen_.print_at(kAltERow, kReadOnlyColumn, kReadOnly);
      pause();
      normal_colour(ui_);
      screen_.print_at(kAltERow, kReadOnlyColumn, std::string(kReadOnly.size(), ' '));
      draw_alt_e_line();
      normal_colour(ui_);
      return std::nullopt;
    }
    ui_.session.current_week = season_.last_week + 1.0f;
    return MenuPick{MenuAction::ScoreEntry};
  }

  Ui& ui_;
  Screen& screen_;
  const Season& season_;
  const bool season_writable_;
};

}  // namespace

MenuPick main_menu(Ui& ui, const Season& season, bool season_writable) {
  // Only the menu's own items can carry the bar, whatever the choice was left at.
  ui.session.menu_choice = std::clamp<int16_t>(ui.session.menu_choice, 1, kItems);
  MainMenu menu(ui, season, season_writable);
  menu.draw();
  return menu.run_keys();
}

}  // namespace tp
