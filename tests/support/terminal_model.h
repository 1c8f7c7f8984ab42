#pragma once
// A small model of the terminal the program draws on (an xterm at 80x25): it takes
// the bytes the program sends and keeps the cells with their colours, so the
// benchmarks can tell which screen is on view and the tests can read back what the
// terminal backend wrote. Only what the program sends to an xterm-256color is understood.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tp::testing {

// A colour as an xterm keeps it: its own default, an entry of its palette (the 16
// named colours are entries 0-15), or a 24-bit value.
struct TerminalColour {
  enum class Kind : uint8_t { Default, Palette, Rgb };
  Kind kind = Kind::Default;
  uint32_t value = 0;  // the palette entry, or 0xRRGGBB
  bool operator==(const TerminalColour&) const = default;
};

struct CellStyle {
  TerminalColour fg, bg;
  bool bold = false;
  bool reverse = false;
  bool operator==(const CellStyle&) const = default;
};

class TerminalModel {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;

  TerminalModel();
  void feed(std::string_view bytes);

  // The character shown at a cell (row and column from 1), as a Unicode code point.
  char32_t at(int row, int col) const { return cells_[row - 1][col - 1].ch; }
  // Its colours and attributes. A cell erased has the background in force then
  // (an xterm's background colour erase) and the default foreground.
  const CellStyle& style_at(int row, int col) const { return cells_[row - 1][col - 1].style; }
  // The row as UTF-8 text, 80 characters.
  std::string row_text(int row) const;
  bool contains(std::string_view text) const;
  int cursor_row() const { return row_ + 1; }
  int cursor_col() const { return col_ + 1; }
  bool application_cursor_keys() const { return decckm_; }

 private:
  struct Shown {
    char32_t ch = U' ';
    CellStyle style;
  };

  void put(char32_t ch);
  void csi(char final_byte);
  void select_graphic_rendition();
  Shown erased() const { return Shown{U' ', CellStyle{{}, pen_.bg, false, false}}; }
  void esc(char byte);
  void line_feed();
  void scroll_up(int top, int bottom);
  void scroll_down(int top, int bottom);
  void clear_cells(int row, int from_col, int to_col);
  int param(size_t i, int fallback) const;

  std::array<std::array<Shown, kCols>, kRows> cells_{};
  CellStyle pen_;
  int row_ = 0, col_ = 0;
  bool wrap_pending_ = false;
  int top_ = 0, bottom_ = kRows - 1;
  int saved_row_ = 0, saved_col_ = 0;
  bool line_drawing_ = false;  // G0 is the DEC line-drawing set
  bool decckm_ = false;
  char32_t last_printed_ = U' ';

  enum class State { Ground, Escape, EscapeIntermediate, Csi, Osc, OscEscape, Utf8 };
  State state_ = State::Ground;
  std::string params_;
  char intermediate_ = 0;
  char32_t utf8_value_ = 0;
  int utf8_left_ = 0;
};

// UTF-8 encoding of a code point.
std::string utf8(char32_t ch);

}  // namespace tp::testing
