#pragma once
// The 80x25 colour text screen as the program draws it: each cell a byte of the
// PC character set and an attribute byte (foreground bits 0-3, background 4-6).
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "console/pc_colours.h"

namespace tp {

constexpr int kRows = 25;
constexpr int kCols = 80;
constexpr int kScreenBytes = kRows * kCols * 2;

// The highlighted item of a screen (the main menu's bar), for a device that tells a
// reader which one it is: its row, first column and length; length 0 for none.
struct Selection {
  int row = 0;
  int col = 0;
  int length = 0;
  bool operator==(const Selection&) const = default;
};

// What a colour is for; the table of their colours is in console/colour_roles.h.
enum class Role : uint8_t;

struct Cell {
  uint8_t ch;
  uint8_t attr;
  bool operator==(const Cell&) const = default;
};

class Screen {
 public:
  Screen();

  // Fills the whole screen with blanks in the current colour; cursor to 1,1; no
  // item is selected.
  void clear();
  // The colours of a role, which the screens draw in.
  void set_role(Role role);
  // Colours by their numbers, which no screen uses: they ask for roles.
  void set_colour(int fg, int bg) { attr_ = make_attr(fg, bg); }
  uint8_t colour() const { return attr_; }
  void set_border(int colour) { border_ = static_cast<uint8_t>(colour & 15); }
  int border() const { return border_; }

  // Row and column count from 1. Out-of-range positions are clamped to the screen.
  void locate(int row, int col);
  int row() const { return row_; }
  int col() const { return col_ > kCols ? kCols : col_; }

  // Writes text at the cursor in the current colour, moving to the next row at the
  // right edge and scrolling at the bottom. '\n' in the text is a line end.
  void print(std::string_view text);
  // A line end: next row, column 1. Right after a write filled column 80 the
  // cursor is already there, so an 80-character line and its line end take one row.
  void newline();
  // Print at a position: locate, then print.
  void print_at(int row, int col, std::string_view text);

  Cell at(int row, int col) const { return cells_[index(row, col)]; }
  void set(int row, int col, Cell cell) { cells_[index(row, col)] = cell; }

  // The character bytes of one row (80 bytes, PC character set).
  std::string row_text(int row) const;

  // The screen as the PC's text memory: 4000 bytes, character then attribute per cell.
  std::span<uint8_t, kScreenBytes> memory();
  std::span<const uint8_t, kScreenBytes> memory() const;

  // Whether the text cursor should be visible (while a typed line is read), and where.
  bool cursor_visible() const { return cursor_visible_; }
  void show_cursor(bool visible) { cursor_visible_ = visible; }

  // The item drawn highlighted, if any; its cells are drawn as ever.
  const Selection& selection() const { return selection_; }
  void select(Selection selection) { selection_ = selection; }

  bool operator==(const Screen& other) const { return cells_ == other.cells_; }

 private:
  static int index(int row, int col) { return (row - 1) * kCols + (col - 1); }
  void scroll_up();
  void advance_row();

  std::array<Cell, kRows * kCols> cells_{};
  uint8_t attr_;  // the console's own colours at first
  uint8_t border_ = 0;
  int row_ = 1;
  int col_ = 1;  // kCols + 1: the last write filled the row; the next one starts a new row
  bool cursor_visible_ = false;
  Selection selection_;
};

}  // namespace tp
