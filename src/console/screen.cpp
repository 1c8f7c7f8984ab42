/*
 * Writes text into a grid of cells, tracking the cursor and the colour in force. Printing,
 * scrolling and clearing all use that colour, so it must be set before them. Column 81 marks a
 * full row whose wrap waits for the next character.
 */
#include "console/screen.h"

#include <algorithm>
#include <cstring>

#include "console/colour_roles.h"

namespace tp {

// memory() views the cells as raw bytes, so padding would shift the layout.
static_assert(sizeof(Cell) == 2, "a cell is the PC's character and attribute byte");

Screen::Screen() : attr_(role_attr(Role::Console)) { clear(); }

void Screen::set_role(Role role) { attr_ = role_attr(role); }

void Screen::clear() {
  cells_.fill(Cell{' ', attr_});
  row_ = 1;
  col_ = 1;
  selection_ = {};
}

void Screen::locate(int row, int col) {
  row_ = std::clamp(row, 1, kRows);
  col_ = std::clamp(col, 1, kCols);
}

void Screen::scroll_up() {
  std::copy(cells_.begin() + kCols, cells_.end(), cells_.begin());
  std::fill(cells_.end() - kCols, cells_.end(), Cell{' ', attr_});
}

void Screen::advance_row() {
  col_ = 1;
  if (row_ == kRows) {
    scroll_up();
  } else {
    ++row_;
  }
}

void Screen::print(std::string_view text) {
  for (char c : text) {
    if (c == '\n') {
      newline();
      continue;
    }
    // Wrapping late lets row 25, column 80 be filled without scrolling; a '\n' right after it then
    // advances one row, not two.
    if (col_ > kCols) advance_row();
    cells_[index(row_, col_)] = Cell{static_cast<uint8_t>(c), attr_};
    ++col_;
  }
}

void Screen::newline() { advance_row(); }

void Screen::print_at(int row, int col, std::string_view text) {
  locate(row, col);
  print(text);
}

std::string Screen::row_text(int row) const {
  std::string text(kCols, ' ');
  for (int col = 1; col <= kCols; ++col) text[col - 1] = static_cast<char>(at(row, col).ch);
  return text;
}

std::span<uint8_t, kScreenBytes> Screen::memory() {
  // Writes through this span change the cells directly and leave the cursor, current colour and
  // selection alone.
  return std::span<uint8_t, kScreenBytes>(reinterpret_cast<uint8_t*>(cells_.data()), kScreenBytes);
}

std::span<const uint8_t, kScreenBytes> Screen::memory() const {
  return std::span<const uint8_t, kScreenBytes>(reinterpret_cast<const uint8_t*>(cells_.data()),
                                                kScreenBytes);
}

}  // namespace tp
