#pragma once
// Turns the difference between the frame the terminal shows and the next one into
// the bytes that bring the terminal up to date: the cheapest cursor moves, one
// attribute sequence where the look changes, nothing when nothing changed. It
// knows the terminal only through the strings of its description, so it can be
// run and checked without a terminal.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "console/terminal/colours.h"

namespace tp {

// What the terminal can do, as the strings its description gives (padding removed).
// A parameterised capability is a function; an empty function or string: missing.
struct TerminalCaps {
  ColourMode colours = ColourMode::Mono;
  bool utf8 = true;
  int cols = kCols;   // the window's width: an erase to the line's end stays in the frame only at 80
  bool bce = false;   // erasing fills with the current background

  // The strings that set each PC colour: the description's named colours, or the
  // standard 256-colour or 24-bit forms in an exact mode.
  std::array<std::string, 16> setaf{};
  std::array<std::string, 8> setab{};
  std::string sgr0, bold, rev;
  // The line-drawing set; empty in a UTF-8 locale, which needs none.
  std::string smacs, rmacs;
  std::array<char, 128> acs{};  // the terminal's byte for each VT100 line-drawing letter, 0 if none

  std::function<std::string(int row, int col)> cup;  // rows and columns from 0
  std::function<std::string(int)> hpa, cuf, cub, cuu, cud, ech;
  std::string cr, lf, cub1, cuf1, cuu1, el, clear;
  std::string civis, cnorm;
};

// A terminal string without its padding delays ("$<5>"), which a modern terminal
// does not need and which must not reach it as text.
std::string without_padding(std::string_view capability);

// The terminal's cursor as the program wants it after a frame (row and column from 1).
struct CursorWish {
  bool visible = false;
  int row = 1;
  int col = 1;
  // The screen's current colour (an attribute byte): the program's next write, as
  // the score form's blink, is most likely in it, so the terminal is left in it.
  std::optional<uint8_t> colour = std::nullopt;
};

using Frame = std::array<Cell, kRows * kCols>;

class FrameWriter {
 public:
  explicit FrameWriter(TerminalCaps caps);

  // The bytes that turn what the terminal shows into `frame`. After forget() they
  // first clear the whole window in its own colours and then draw every cell.
  std::string update(const Frame& frame, const CursorWish& cursor);
  // The terminal's contents, attributes and cursor are no longer known (a resize,
  // a return from suspension, a notice drawn over the frame).
  void forget();
  // The bytes that put the terminal's attributes and character set back to its
  // normal ones, before anything else is written or the terminal is handed back.
  std::string reset();
  // The window's width changed (only whether it is 80 matters).
  void set_width(int cols) { caps_.cols = cols; }

 private:
  struct Pen {
    int8_t fg = -1;  // -1: the terminal's own colour
    int8_t bg = -1;
    bool bold = false;
    bool reverse = false;
    bool operator==(const Pen&) const = default;
  };
  struct Glyph {
    std::array<char, 4> text{};
    uint8_t size = 0;
    bool acs = false;
    Pen pen;
    bool blank() const { return size == 1 && text[0] == ' ' && !acs; }
  };
  enum class Known : uint8_t { No, Off, On };

  Glyph glyph_for(Cell cell) const;
  static bool same_look(const Glyph& shown, const Glyph& wanted);
  bool drawable_as_is(const Glyph& glyph) const;
  void set_pen(std::string& out, const Pen& pen);
  void set_charset(std::string& out, bool acs);
  void move_to(std::string& out, int row, int col);
  std::optional<std::string> horizontal(int from, int to) const;
  std::optional<std::string> vertical(int from, int to) const;
  std::string cheapest_move(int row, int col) const;
  std::optional<std::string> gap_rewrite(int row, int to) const;
  int blank_run_end(const std::array<Glyph, kRows * kCols>& wanted, const std::array<bool, kRows * kCols>& changed,
                    int index) const;
  std::optional<std::string> erase_string(int index, int end) const;

  TerminalCaps caps_;
  // Set when the attribute strings are the standard "CSI n m" forms, which can be
  // joined into one sequence; otherwise the description's strings are sent one by one.
  std::array<std::string, 16> fg_param_{};
  std::array<std::string, 8> bg_param_{};
  std::string bold_param_, rev_param_;
  bool joined_sgr_ = false;

  std::array<Glyph, kRows * kCols> shown_{};
  bool shown_valid_ = false;
  std::optional<Pen> pen_;  // unknown until set
  Known acs_ = Known::No;
  Known cursor_shown_ = Known::No;
  bool cursor_known_ = false;
  int row_ = 0;  // from 0
  int col_ = 0;
};

}  // namespace tp
