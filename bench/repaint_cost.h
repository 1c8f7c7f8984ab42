#pragma once
// The bytes a terminal needs at the least to turn one frame into the next.
#include <array>
#include <string>

#include "console/screen.h"
#include "console/terminal/colours.h"

namespace tp::bench {

// The parameters of "ESC [ ... m" that set each PC colour in one way of sending
// colours ("97", "38;5;231", "38;2;255;255;255"): a colour change costs 3 bytes and
// its parameters, joined with ';'.
struct ColourParams {
  std::array<std::string, 16> fg;
  std::array<std::string, 8> bg;
};

// As the program sends them on an xterm-256color: its named colours (setaf and
// setab), or the exact forms. Only the modes with a colour for each of the 16.
ColourParams colour_params(ColourMode mode);

struct RepaintCost {
  int changed_cells = 0;  // cells that look different (blanks compare by background only)
  int bytes = 0;          // changed cells, cursor moves, colour changes and erases
};

// A near-optimal repaint over an xterm: each changed cell written once in UTF-8,
// the cheapest cursor move to each run of changes (absolute, relative, CR/LF, or
// rewriting the unchanged cells in between), a colour change only where the colour
// differs from the last one written, with the mode's parameters, and
// erase-line/erase-chars for runs of blanks. The terminal starts in the colour of
// `from` and ends in that of `to` (Screen::colour()), as the program leaves it.
RepaintCost optimal_repaint(const Screen& from, const Screen& to, const ColourParams& colours);

}  // namespace tp::bench
