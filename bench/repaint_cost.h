#pragma once
// The bytes a terminal needs at the least to turn one frame into the next.
#include "console/screen.h"

namespace tp::bench {

struct RepaintCost {
  int changed_cells = 0;  // cells that look different (blanks compare by background only)
  int bytes = 0;          // changed cells, cursor moves, colour changes and erases
};

// A near-optimal repaint over an xterm: each changed cell written once in UTF-8,
// the cheapest cursor move to each run of changes (absolute, relative, CR/LF, or
// rewriting the unchanged cells in between), a colour change only where the colour
// differs from the last one written, and erase-line/erase-chars for runs of blanks.
RepaintCost optimal_repaint(const Screen& from, const Screen& to);

}  // namespace tp::bench
