#include "entry/score_form.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/colour_roles.h"
#include "season/facts.h"
#include "season/games.h"
#include "season/numbers.h"
#include "season/screen_image.h"
#include "shell/house_style.h"

namespace tp {

namespace {

constexpr int kFirstRow = 7;  // game g stands on row 6 + g
constexpr int kVisitorFirst = 35;  // the visitor box: columns 35 and 36
constexpr int kHostFirst = 42;     // the host box: columns 42 and 43
constexpr int kBoxStep = kHostFirst - kVisitorFirst;  // Enter and Tab move on by one box
constexpr int kBlankedFrom = 30;   // rows without a game lose columns 30 to 49
constexpr int kBlankedWidth = 20;
constexpr long kBlinkPolls = 200;  // the blink flips once the empty-poll counter passes this
// Row 3 of an image names the 1992 season; another season's year goes over it.
constexpr int kYearRow = 3;
constexpr int kYearCol = 31;
constexpr std::string_view kImageSeason = "1992 SEASON";

// The keys that leave the form, and the mode each works in.
struct ExitKey {
  int scan_code;
  bool in_score_mode;
  bool in_picks_mode;
  FormExit exit;
};
constexpr std::array<ExitKey, 3> kExitKeys = {{
    {scan::kAltQ, true, true, FormExit::Quit},
    {scan::kAltS, true, false, FormExit::Store},
    {scan::kAltD, false, true, FormExit::Done},
}};

// The real points of the listed games of `week` that have a result, each as it would
// be typed: a box holds 0 to 99, so a score past 99 (never one of a real game) fills 99.
struct RealScore {
  size_t game;  // 1 for the first listed game
  float visitor_points;
  float host_points;
};
std::vector<RealScore> real_scores(const std::vector<Result>& results, const std::vector<Game>& listed, int week) {
  auto boxed = [](float points) { return static_cast<float>(std::clamp(round_half_even(points), 0, 99)); };
  std::vector<RealScore> scores;
  for (size_t i = 0; i < listed.size(); ++i) {
    if (const Result* result = result_of(results, week, listed[i])) {
      scores.push_back({i + 1, boxed(result->visitor_points), boxed(result->host_points)});
    }
  }
  return scores;
}

int side_of(int col) { return col < 39 ? kVisitorSide : kHostSide; }
int first_col(int side) { return side == kVisitorSide ? kVisitorFirst : kHostFirst; }

// The two characters of a box: "0 " for 0, the digit and a blank for 1 to 9, both digits from 10.
struct BoxChars {
  char first;
  char second;
};

BoxChars box_chars(float value) {
  int v = std::clamp(round_half_even(value), 0, 99);
  if (v < 10) return {static_cast<char>('0' + v), ' '};
  return {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
}

// A blank first character counts as 0; a blank second one leaves the first alone.
float box_value(BoxChars chars) {
  int first = chars.first == ' ' ? 0 : chars.first - '0';
  if (chars.second == ' ') return static_cast<float>(first);
  return static_cast<float>(10 * first + (chars.second - '0'));
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// While the form is open its boxes take Tab; however it is left, the screens' use
// of the keys comes back.
class FormKeyUse {
 public:
  explicit FormKeyUse(Backend& backend) : backend_(backend) { backend_.key_use(KeyUse::Boxes); }
  ~FormKeyUse() { backend_.key_use(KeyUse::Screens); }
  FormKeyUse(const FormKeyUse&) = delete;
  FormKeyUse& operator=(const FormKeyUse&) = delete;

  // An entry was typed or filled: leaving now loses it (told once).
  void typed() {
    if (typed_) return;
    typed_ = true;
    backend_.key_use(KeyUse::TypedBoxes);
  }

 private:
  Backend& backend_;
  bool typed_ = false;
};

class ScoreForm {
 public:
  ScoreForm(Program& program, int week, FormMode mode)
      : program_(program),
        screen_(program.screen),
        week_(week),
        mode_(mode),
        image_(form_image_of(program.season.league)),
        rows_(form_game_rows(program.season.league)) {}

  FormResult run() {
    open();
    FormKeyUse key_use(program_.backend);
    key_use_ = &key_use;
    for (;;) {
      program_.backend.show(screen_);
      long& counter = program_.session.blink_polls;
      int empty_polls = 0;
      const int most_polls = static_cast<int>(std::max(1L, kBlinkPolls + 1 - counter));
      std::optional<Key> key = program_.backend.poll(most_polls, empty_polls);
      // The empty polls before a key count too: a key never resets the counter.
      counter += empty_polls;
      if (counter > kBlinkPolls) {
        counter = 0;
        blink_on_ = !blink_on_;
      }
      if (!key) {
        if (has_rows()) put_at_cursor(blink_on_ ? '_' : under_cursor_);
        continue;
      }
      if (std::optional<FormExit> exit = handle_key(*key)) return {*exit, typed_scores_, listed_};
    }
  }

 private:
  void open() {
    screen_.clear();
    load_screen_image(screen_, program_.folder / image_.file);
    write_year();
    normal_colour(program_);
    screen_.print_at(3, 49, plain_number(week_));
    if (mode_ == FormMode::Picks) {
      screen_.print_at(24, 26, "ALT-D = DONE");
      screen_.print_at(1, 29, " " + std::string(kUserName) + "'s PREDICTIONS ");
    }
    list_games();
    blank_rows_without_a_game();
    typed_scores_ = {};
    row_ = kFirstRow;
    col_ = kVisitorFirst;
    blink_on_ = false;
    under_cursor_ = '0';
    if (has_rows()) put_at_cursor('_');
  }

  // The season's year over the image's "1992", in the image's own colours: for 1992
  // no cell changes.
  void write_year() {
    if (screen_.row_text(kYearRow).substr(kYearCol - 1, kImageSeason.size()) != kImageSeason) return;
    const std::string year = fit(program_.season.league.year, 4);
    for (int i = 0; i < 4; ++i) {
      Cell cell = screen_.at(kYearRow, kYearCol + i);
      cell.ch = static_cast<uint8_t>(year[static_cast<size_t>(i)]);
      screen_.set(kYearRow, kYearCol + i, cell);
    }
  }

  // One row per game, in the order of the lower team number.
  void list_games() {
    const Season& season = program_.season;
    const int teams = season.league.teams;
    int row = kFirstRow;
    listed_ = games_of_week(season, week_);
    for (const Game& game : listed_) {
      screen_.print_at(row, 23, " " + fit(season.team_name[game.visitor], 10));
      screen_.print_at(row, 45, " " + fit(season.team_name[game.host], 10));
      ++row;
    }
    // Half of the teams with a game, as 1992's 14 - (teams without a game) / 2.
    int without_game = 0;
    for (int t = 1; t <= teams; ++t) without_game += game_of(season, t, week_) ? 0 : 1;
    const float half_the_teams = static_cast<float>(teams) / 2.0f;
    games_ = std::clamp(round_half_even(half_the_teams - static_cast<float>(without_game) / 2.0f), 0, rows_);
  }

  void blank_rows_without_a_game() {
    screen_.set_role(Role::Hidden);
    const int last_box_row = kFirstRow + image_.game_rows - 1;
    for (int row = kFirstRow + games_; row <= last_box_row; ++row) {
      screen_.print_at(row, kBlankedFrom, std::string(kBlankedWidth, ' '));
    }
    normal_colour(program_);
  }

  std::optional<FormExit> handle_key(const Key& key) {
    // A week without games has nothing to edit: only leaving the form does anything.
    if (!has_rows()) return exit_of(key);
    put_at_cursor(under_cursor_);  // a "_" the blink left goes
    if (std::optional<FormExit> exit = exit_of(key)) {
      if (*exit == FormExit::Done) tidy();  // the picks stay in view under the data code
      return exit;
    }
    if (is_extended(key)) {
      switch (scan_code(key)) {
        case scan::kAltR: fill_real_scores(); break;
        case scan::kLeft: step_left(); break;
        case scan::kRight: step_right(); break;
        case scan::kUp: tidy(); --row_; break;
        case scan::kDown: tidy(); ++row_; break;
        case scan::kDel: set_char_at_cursor(' '); break;
        case scan::kShiftTab: tidy(); col_ -= kBoxStep; break;
        default: break;
      }
    } else if (key.size() == 1) {
      const char c = key[0];
      if (c == kBackspace) {
        tidy();
        --col_;
      } else if (c == kEnter || c == kTab) {
        next_box();
      } else if (is_digit(c)) {
        put_at_cursor(c);
        set_char_at_cursor(c);
        ++col_;
      }
    }
    normalise();
    draw_edit_form();
    return std::nullopt;
  }

  // The form's exit the key asks for in this mode, if any.
  std::optional<FormExit> exit_of(const Key& key) const {
    for (const ExitKey& exit : kExitKeys) {
      bool in_mode = mode_ == FormMode::Scores ? exit.in_score_mode : exit.in_picks_mode;
      if (scan_code(key) == exit.scan_code && in_mode) return exit.exit;
    }
    return std::nullopt;
  }

  // Alt-R in score mode: every box of a game with a real result takes its points, shown
  // as a box the cursor has left; the caller draws the box at the cursor in edit form.
  // Without a results file, or a result of this week, nothing changes. A damaged file
  // stops the program with its message, as a damaged season file does.
  void fill_real_scores() {
    if (mode_ != FormMode::Scores) return;
    const std::filesystem::path file = program_.folder / kResultsFile;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return;
    for (const RealScore& score : real_scores(read_results(program_.folder, program_.season), listed_, week_)) {
      const int row = kFirstRow + static_cast<int>(score.game) - 1;
      if (row >= kFirstRow + games_) continue;  // past the form's rows: never listed on it
      entry(row, kVisitorSide) = score.visitor_points;
      entry(row, kHostSide) = score.host_points;
      key_use_->typed();
      draw_rest_form(row, kVisitorSide);
      draw_rest_form(row, kHostSide);
    }
  }

  void next_box() {
    tidy();
    col_ += kBoxStep;
  }

  void step_left() {
    if (col_ == kVisitorFirst) {  // on to the host box of the row above (row 7: normalise takes it to the last row)
      draw_rest_form(row_, kVisitorSide);
      --col_;
      if (row_ > kFirstRow) {
        --row_;
        col_ = value(row_, kHostSide) > 9 ? kHostFirst + 1 : kHostFirst;
      }
    } else if (col_ == kHostFirst) {  // on to the visitor box
      draw_rest_form(row_, kHostSide);
      col_ = value(row_, kVisitorSide) < 10 ? kVisitorFirst : kVisitorFirst + 1;
    } else {
      --col_;
    }
  }

  void step_right() {
    if (col_ == kVisitorFirst + 1) {  // past the visitor box: as Enter, to the host box
      col_ = kVisitorFirst;
      next_box();
    } else {
      ++col_;
    }
  }

  // Brings the cursor back onto one of the four digit positions of a game row.
  void normalise() {
    const int last_row = kFirstRow + games_ - 1;
    for (;;) {
      row_ = std::clamp(row_, kFirstRow, last_row);
      if (col_ < kVisitorFirst && row_ > kFirstRow) {
        col_ = kHostFirst;
        --row_;
      }
      if (col_ < kVisitorFirst) {
        row_ = last_row;
        col_ = value(row_, kHostSide) > 9 ? kHostFirst + 1 : kHostFirst;
      }
      if (col_ == kVisitorFirst + 2) {  // a digit typed at the visitor box's second position
        draw_rest_form(row_, kVisitorSide);
        col_ = kHostFirst;
      }
      if (col_ == kHostFirst - 1) col_ = kVisitorFirst;  // Backspace from a host box
      if (col_ > kHostFirst + 1) {
        draw_rest_form(row_, kHostSide);
        col_ = kVisitorFirst;
        row_ = row_ >= last_row ? kFirstRow : row_ + 1;
        continue;
      }
      return;
    }
  }

  // The box at the cursor: cursor to its first column, the box in rest form.
  void tidy() {
    const int side = side_of(col_);
    col_ = first_col(side);
    draw_rest_form(row_, side);
  }

  void draw_rest_form(int row, int side) {
    const int v = std::clamp(round_half_even(value(row, side)), 0, 99);
    std::string text = std::to_string(v);
    if (text.size() < 2) text = " " + text;
    screen_.print_at(row, first_col(side), text);
  }

  void draw_edit_form() {
    const int side = side_of(col_);
    const BoxChars chars = box_chars(value(row_, side));
    screen_.print_at(row_, first_col(side), std::string{chars.first, chars.second});
    under_cursor_ = col_ == first_col(side) ? chars.first : chars.second;
  }

  // A digit (or a blank, for Del) at the cursor's position of its box.
  void set_char_at_cursor(char c) {
    const int side = side_of(col_);
    BoxChars chars = box_chars(value(row_, side));
    if (col_ == first_col(side)) {
      chars.first = c;
    } else {
      chars.second = c;
    }
    entry(row_, side) = box_value(chars);
    key_use_->typed();
  }

  void put_at_cursor(char c) { screen_.print_at(row_, col_, std::string(1, c)); }

  bool has_rows() const { return games_ > 0; }

  // typed_scores of a game row; the row is always a game row here, the clamp keeps typed_scores safe regardless.
  float& entry(int row, int side) {
    return typed_scores_[static_cast<size_t>(std::clamp(row - kFirstRow + 1, 1, kMostFormGames))][static_cast<size_t>(side)];
  }
  float value(int row, int side) { return entry(row, side); }

  Program& program_;
  Screen& screen_;
  const int week_;
  const FormMode mode_;
  const FormImage& image_;
  const int rows_;  // the league's game rows, at most the image's
  ScoreTable typed_scores_{};
  std::vector<Game> listed_;  // the week's games in the order of their rows
  int games_ = 0;
  int row_ = kFirstRow;
  int col_ = kVisitorFirst;
  bool blink_on_ = false;
  char under_cursor_ = '0';
  FormKeyUse* key_use_ = nullptr;  // while run() runs
};

}  // namespace

FormResult run_score_form(Program& program, float current_week, FormMode mode) {
  // Only the season's weeks have games; a week with a fraction is shown rounded.
  const int week = round_half_even(current_week);
  if (week < 1 || week > program.season.league.weeks()) return {FormExit::Quit, {}, {}};
  return ScoreForm(program, week, mode).run();
}

}  // namespace tp
