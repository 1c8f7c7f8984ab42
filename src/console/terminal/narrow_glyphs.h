#pragma once
// The PC character set where the terminal's locale is narrow and cannot show its
// Unicode: line drawing and plain ASCII stand in.
#include <cstdint>

namespace tp {

// The VT100 line-drawing letter the byte maps to (the letter curses' ACS_ names
// stand for: 'q' a horizontal line, 'a' the shade), or 0 when it is shown as the
// plain `ascii` character instead.
struct NarrowGlyph {
  char line_drawing;
  char ascii;
};
NarrowGlyph pc_charset_narrow(uint8_t byte);

}  // namespace tp
