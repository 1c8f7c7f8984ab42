#include "repaint_cost.h"

#include <algorithm>
#include <string>

#include "console/pc_charset.h"

namespace tp::bench {

namespace {

int digits(int n) { return static_cast<int>(std::to_string(n).size()); }

bool blank(Cell cell) { return cell.ch == ' ' || cell.ch == 0 || cell.ch == 255; }

bool looks_different(Cell a, Cell b) {
  if (blank(a) && blank(b)) return attr_bg(a.attr) != attr_bg(b.attr);
  return a.ch != b.ch || a.attr != b.attr;
}

// In UTF-8, as the program's backend sends it.
int cell_bytes(Cell cell) { return blank(cell) ? 1 : static_cast<int>(pc_charset_utf8(cell.ch).size()); }

// Cursor position of the pen; col 80 means "just wrote the last column".
struct Pen {
  int row = -1, col = -1;  // -1: unknown
  uint8_t attr = 0;        // the colours in force
};

// The cheapest horizontal move within a row (col may be 80 after the last column).
int horizontal_cost(int from, int to) {
  if (from == to) return 0;
  int best = 3 + digits(to + 1);                   // CHA
  if (to == 0) best = std::min(best, 1);           // CR
  else best = std::min(best, 1 + (to == 1 ? 3 : 3 + digits(to)));  // CR + CUF
  if (to > from && from < 80) best = std::min(best, to - from == 1 ? 3 : 3 + digits(to - from));
  if (to < from && from < 80) best = std::min(best, std::min(from - to, to - from == -1 ? 3 : 3 + digits(from - to)));
  return best;
}

int move_cost(const Pen& pen, int row, int col) {
  int cup = (row == 0 && col == 0) ? 3 : 4 + digits(row + 1) + digits(col + 1);
  if (pen.row < 0) return cup;
  if (pen.row == row && pen.col == col) return 0;
  int best = cup;
  int from_col = pen.col;
  if (pen.row == row) return std::min(best, horizontal_cost(std::min(from_col, 79), col));
  int vertical = 3 + digits(row + 1);  // VPA
  if (row > pen.row) vertical = std::min(vertical, row - pen.row);  // line feeds
  else vertical = std::min(vertical, pen.row - row == 1 ? 2 : 3 + digits(pen.row - row));  // RI / CUU
  // After the last column the next character wraps to the next row by itself.
  if (from_col == 80 && row == pen.row + 1 && col == 0) return 0;
  if (from_col == 80) from_col = 79;
  return std::min(best, vertical + horizontal_cost(from_col, col));
}

int colour_cost(uint8_t pen_attr, Cell cell, const ColourParams& colours) {
  int fg = static_cast<int>(colours.fg[attr_fg(cell.attr)].size());
  int bg = static_cast<int>(colours.bg[attr_bg(cell.attr)].size());
  bool fg_differs = attr_fg(pen_attr) != attr_fg(cell.attr) && !blank(cell);
  bool bg_differs = attr_bg(pen_attr) != attr_bg(cell.attr);
  if (fg_differs && bg_differs) return 3 + fg + 1 + bg;
  if (fg_differs) return 3 + fg;
  return bg_differs ? 3 + bg : 0;
}

}  // namespace

ColourParams colour_params(ColourMode mode) {
  ColourParams params;
  // The sequences without "ESC [" and "m".
  auto inner = [](const std::string& sequence) { return sequence.substr(2, sequence.size() - 3); };
  constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};  // the PC's colour order in ANSI numbers
  bool exact = mode == ColourMode::TrueColour || mode == ColourMode::Palette256;
  for (int colour = 0; colour < 16; ++colour) {
    params.fg[colour] = exact ? inner(exact_colour_sequence(mode, colour, false))
                              : std::to_string((colour < 8 ? 30 : 90) + kAnsi[colour & 7]);
  }
  for (int colour = 0; colour < 8; ++colour) {
    params.bg[colour] = exact ? inner(exact_colour_sequence(mode, colour, true)) : std::to_string(40 + kAnsi[colour]);
  }
  return params;
}

RepaintCost optimal_repaint(const Screen& from, const Screen& to, const ColourParams& colours) {
  RepaintCost cost;
  // A frame starts with the terminal in the screen's colour, where the last one left
  // it, and is to leave it in the new screen's colour.
  Pen pen;
  pen.attr = from.colour();
  for (int row = 0; row < kRows; ++row) {
    std::array<bool, kCols> changed{};
    for (int col = 0; col < kCols; ++col) {
      changed[col] = looks_different(from.at(row + 1, col + 1), to.at(row + 1, col + 1));
      cost.changed_cells += changed[col];
    }
    int col = 0;
    while (col < kCols) {
      if (!changed[col]) {
        ++col;
        continue;
      }
      Cell target = to.at(row + 1, col + 1);
      // Reaching the cell: a move, or rewriting the unchanged cells on the way.
      int reach = move_cost(pen, row, col);
      if (pen.row == row && pen.col >= 0 && pen.col < col) {
        int rewrite = 0;
        for (int c = pen.col; c < col && rewrite < reach; ++c) {
          Cell between = to.at(row + 1, c + 1);
          if (colour_cost(pen.attr, between, colours) != 0) { rewrite = reach; break; }
          rewrite += cell_bytes(between);
        }
        reach = std::min(reach, rewrite);
      }
      // A run of blanks of one background: erase them instead of writing them.
      if (blank(target)) {
        int run = col;
        while (run < kCols && blank(to.at(row + 1, run + 1)) &&
               attr_bg(to.at(row + 1, run + 1).attr) == attr_bg(target.attr)) {
          ++run;
        }
        int last_changed = col;
        for (int c = col; c < run; ++c) if (changed[c]) last_changed = c;
        int written = last_changed - col + 1;
        int erase = run == kCols ? 3 : 3 + digits(run - col);
        Cell bg_only{' ', static_cast<uint8_t>((target.attr & 0x70) | (pen.attr & 0x0F))};
        if (erase < written) {
          cost.bytes += reach + colour_cost(pen.attr, bg_only, colours) + erase;
          pen.row = row;
          pen.col = col;
          pen.attr = static_cast<uint8_t>((pen.attr & 0x0F) | (target.attr & 0x70));
          col = run;
          continue;
        }
      }
      int colour = colour_cost(pen.attr, target, colours);
      cost.bytes += reach + colour + cell_bytes(target);
      if (colour != 0) {
        pen.attr = blank(target) ? static_cast<uint8_t>((pen.attr & 0x0F) | (target.attr & 0x70)) : target.attr;
      }
      pen.row = row;
      pen.col = col + 1;
      ++col;
    }
  }
  cost.bytes += colour_cost(pen.attr, Cell{'x', to.colour()}, colours);
  return cost;
}

}  // namespace tp::bench
