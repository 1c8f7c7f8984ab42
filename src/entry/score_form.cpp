#include "entry/score_form.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>

#include "console/screen_image.h"
#include "season/numbers.h"
#include "shell/house_style.h"

namespace tp {

namespace {

constexpr int kFirstRow = 7;  // game g stands on row 6 + g
constexpr int kMostGames = 14;
constexpr int kVisitorSide = 1;
constexpr int kHostSide = 2;
constexpr int kVisitorFirst = 35;  // the visitor box: columns 35 and 36
constexpr int kHostFirst = 42;     // the host box: columns 42 and 43
constexpr int kBlankedFrom = 30;   // rows without a game lose columns 30 to 49
constexpr int kBlankedWidth = 20;
constexpr long kBlinkPolls = 200;  // the blink flips once the empty-poll counter passes this
constexpr int kPicksMode = 10;     // MENUCHOICE while the own picks use the form

int side_of(int col) { return col < 39 ? kVisitorSide : kHostSide; }
int first_col(int side) { return side == kVisitorSide ? kVisitorFirst : kHostFirst; }

// The two characters of a box: "0 " for 0, the digit and a blank for 1 to 9, both digits from 10.
struct BoxChars {
  char first;
  char second;
};

BoxChars box_chars(float value) {
  int v = std::clamp(whole(value), 0, 99);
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

class ScoreForm {
 public:
  ScoreForm(Program& program, int week)
      : program_(program),
        screen_(program.screen),
        session_(program.session),
        week_(week),
        picks_mode_(program.session.MENUCHOICE == kPicksMode) {}

  FormExit run() {
    open();
    for (;;) {
      program_.backend.show(screen_);
      long& counter = session_.blink_polls;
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
      if (std::optional<FormExit> exit = handle_key(*key)) return *exit;
    }
  }

 private:
  void open() {
    screen_.clear();
    load_screen_image(screen_, program_.folder / "SCORES.BSV");
    normal_colour(program_);
    screen_.print_at(3, 49, plain_number(static_cast<float>(week_)));
    if (picks_mode_) {
      screen_.print_at(24, 26, "ALT-D = DONE");
      screen_.print_at(1, 29, " " + std::string(USERNAME) + "'s PREDICTIONS ");
    }
    list_games();
    blank_rows_without_a_game();
    for (auto& game : session_.SC) game = {0, 0, 0};
    row_ = kFirstRow;
    col_ = kVisitorFirst;
    blink_on_ = false;
    under_cursor_ = '0';
    if (has_rows()) put_at_cursor('_');
  }

  // One row per game, in the order of the lower team number; each team's game slot
  // (+g visitor, -g host, 0 no game) goes into SCORES(t, 0).
  void list_games() {
    Season& season = program_.season;
    std::array<bool, kTeams + 1> listed{};
    for (int t = 1; t <= kTeams; ++t) season.SCORES[t][0] = 0;
    int game = 1;
    int without_game = 0;
    for (int t = 1; t <= kTeams; ++t) {
      if (listed[t]) continue;
      int O = whole(season.SCHED[t][week_]);
      int other = std::abs(O);
      if (O == 0 || other > kTeams || other == t) {
        ++without_game;
        continue;
      }
      if (game > kMostGames) continue;  // an inconsistent schedule never runs past row 20
      int visitor = O < 0 ? t : other;
      int host = O < 0 ? other : t;
      int row = kFirstRow + game - 1;
      screen_.print_at(row, 23, " " + fit(season.TEAMNAME[visitor], 10));
      screen_.print_at(row, 45, " " + fit(season.TEAMNAME[host], 10));
      listed[visitor] = listed[host] = true;
      season.SCORES[visitor][0] = static_cast<float>(game);
      season.SCORES[host][0] = -static_cast<float>(game);
      ++game;
    }
    games_ = std::clamp(whole(14.0f - static_cast<float>(without_game) / 2.0f), 0, kMostGames);
  }

  void blank_rows_without_a_game() {
    screen_.set_colour(kBlack, kBlack);
    for (int row = kFirstRow + games_; row <= 20; ++row) {
      screen_.print_at(row, kBlankedFrom, std::string(kBlankedWidth, ' '));
    }
    normal_colour(program_);
  }

  std::optional<FormExit> handle_key(const Key& key) {
    if (!has_rows()) return handle_key_without_rows(key);
    put_at_cursor(under_cursor_);  // a "_" the blink left goes
    bool as_enter = false;
    if (is_extended(key)) {
      const int code = scan_code(key);
      if (code == scan::kLeft) --col_;
      if (code == scan::kRight) ++col_;
      if (col_ == kVisitorFirst + 2) {  // Right from the visitor box's second position
        col_ = kVisitorFirst;
        as_enter = true;
      }
      if (col_ == kVisitorFirst - 1) {  // Left from the visitor box's first position
        draw_rest_form(row_, kVisitorSide);
        if (row_ > kFirstRow) {
          --row_;
          col_ = value(row_, kHostSide) > 9 ? kHostFirst + 1 : kHostFirst;
        }
      }
      if (col_ == kHostFirst - 1) {  // Left from the host box's first position
        draw_rest_form(row_, kHostSide);
        col_ = value(row_, kVisitorSide) < 10 ? kVisitorFirst : kVisitorFirst + 1;
      }
      if (code == scan::kUp) {
        tidy();
        --row_;
      }
      if (code == scan::kDown) {
        tidy();
        ++row_;
      }
      if (code == scan::kDel) set_char_at_cursor(' ');
      if (code == scan::kAltQ) {
        if (picks_mode_) session_.MENUCHOICE = 9;
        return FormExit::Quit;
      }
      if (code == scan::kShiftTab) {
        tidy();
        col_ -= 7;
      }
      if (code == scan::kAltS && !picks_mode_) return FormExit::Store;
      if (code == scan::kAltD && picks_mode_) {
        tidy();
        session_.PICKSDONE = 1;
        return FormExit::Done;
      }
    }
    if (as_enter || key.size() == 1) {
      const char c = as_enter ? kEnter : key[0];
      if (c == kBackspace) {
        tidy();
        --col_;
      } else if (c == kEnter || c == kTab) {
        tidy();
        col_ += 7;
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

  // A week without games has nothing to edit: only leaving the form does anything.
  std::optional<FormExit> handle_key_without_rows(const Key& key) {
    const int code = scan_code(key);
    if (code == scan::kAltQ) {
      if (picks_mode_) session_.MENUCHOICE = 9;
      return FormExit::Quit;
    }
    if (code == scan::kAltS && !picks_mode_) return FormExit::Store;
    if (code == scan::kAltD && picks_mode_) {
      session_.PICKSDONE = 1;
      return FormExit::Done;
    }
    return std::nullopt;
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
    const int v = std::clamp(whole(value(row, side)), 0, 99);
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
  }

  void put_at_cursor(char c) { screen_.print_at(row_, col_, std::string(1, c)); }

  bool has_rows() const { return games_ > 0; }

  // SC of a game row; the row is always a game row here, the clamp keeps SC safe regardless.
  float& entry(int row, int side) {
    return session_.SC[static_cast<size_t>(std::clamp(row - 6, 1, kMostGames))][static_cast<size_t>(side)];
  }
  float value(int row, int side) { return entry(row, side); }

  Program& program_;
  Screen& screen_;
  Session& session_;
  const int week_;
  const bool picks_mode_;
  int games_ = 0;
  int row_ = kFirstRow;
  int col_ = kVisitorFirst;
  bool blink_on_ = false;
  char under_cursor_ = '0';
};

}  // namespace

FormExit run_score_form(Program& program) {
  // The tables hold weeks 1 to 21 only; a week with a fraction is shown rounded.
  const int week = whole(program.session.CURWEEK);
  if (week < 1 || week > kWeeks) {
    if (program.session.MENUCHOICE == kPicksMode) program.session.MENUCHOICE = 9;
    return FormExit::Quit;
  }
  return ScoreForm(program, week).run();
}

void store_typed_scores(Program& program, int week) {
  if (week < 1 || week > kWeeks) return;
  Season& season = program.season;
  for (int t = 1; t <= kTeams; ++t) {
    const int slot = whole(season.SCORES[t][0]);
    const int side = slot < 0 ? kHostSide : kVisitorSide;
    int game = std::abs(slot);
    if (game > kMostGames) game = 0;
    season.SCORES[t][week] = program.session.SC[static_cast<size_t>(game)][static_cast<size_t>(side)];
  }
}

}  // namespace tp
